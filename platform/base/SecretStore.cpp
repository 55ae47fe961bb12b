#include "platform/base/SecretStore.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace {

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "org.veltra.Secret", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}}, 0,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

}  // namespace

bool IsSecretStoreAvailable()
{
    // Without a session bus libsecret would try to start one; there is no
    // store to reach then.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

bool LookupSecret(const char* name, std::string& secret)
{
    secret.clear();
    if (!name || !IsSecretStoreAvailable())
        return false;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name, nullptr);
    if (error)
        g_error_free(error);
    if (!found)
        return false;
    secret = found;
    secret_password_free(found);
    return !secret.empty();
}

bool StoreSecret(const char* name, const char* label, const std::string& secret)
{
    if (!name || !label || !IsSecretStoreAvailable())
        return false;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label, secret.c_str(),
                                                       nullptr, &error, "name", name, nullptr);
    if (error)
        g_error_free(error);
    return stored != 0;
}
