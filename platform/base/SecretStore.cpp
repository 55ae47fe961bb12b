/*
 * Looks up and stores secrets by name through libsecret, which is loaded at run time rather than
 * linked. Both operations first pass IsSecretStoreAvailable, which checks for a session bus and
 * then has Library resolve the functions, so their pointers are not null when called. Lookup and
 * store share one schema and one attribute, which is how a stored secret is found again. Failures
 * come back as false, without their reason.
 */
#include "platform/base/SecretStore.h"

#include <dlfcn.h>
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

// The library is opened the first time a secret is asked for, not at
// start-up: it brings a dozen libraries of its own, and most sessions never
// touch a secret.
struct SecretLibrary {
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_free) free = nullptr;
    decltype(&g_error_free) errorFree = nullptr;

    bool Loaded() const { return lookup && store && free && errorFree; }
};

const SecretLibrary& Library()
{
    // Runs once, and a failed load is remembered too: it is not tried again in this run. The
    // handle is not closed, because the pointers must stay valid.
    static const SecretLibrary library = [] {
        SecretLibrary l;
        void* handle = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return l;
        l.lookup = reinterpret_cast<decltype(l.lookup)>(::dlsym(handle, "secret_password_lookup_sync"));
        l.store = reinterpret_cast<decltype(l.store)>(::dlsym(handle, "secret_password_store_sync"));
        l.free = reinterpret_cast<decltype(l.free)>(::dlsym(handle, "secret_password_free"));
        // g_error_free belongs to GLib; dlsym finds it because it also searches the dependencies
        // of the handle's library.
        l.errorFree = reinterpret_cast<decltype(l.errorFree)>(::dlsym(handle, "g_error_free"));
        return l;
    }();
    return library;
}

}  // namespace

bool IsSecretStoreAvailable()
{
    // Without a session bus libsecret would try to start one; there is no
    // store to reach then.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The order matters: without a bus the library is not even opened.
    return bus && *bus && Library().Loaded();
}

bool LookupSecret(const char* name, std::string& secret)
{
    secret.clear();
    if (!name || !IsSecretStoreAvailable())
        return false;
    const SecretLibrary& lib = Library();
    GError* error = nullptr;
    gchar* found = lib.lookup(Schema(), nullptr, &error, "name", name, nullptr);
    if (error)
        lib.errorFree(error);
    if (!found)
        return false;
    secret = found;
    // The text is libsecret's allocation, so it goes back through libsecret's own free function
    // once copied.
    lib.free(found);
    // An empty stored secret counts as none.
    return !secret.empty();
}

bool StoreSecret(const char* name, const char* label, const std::string& secret)
{
    if (!name || !label || !IsSecretStoreAvailable())
        return false;
    const SecretLibrary& lib = Library();
    GError* error = nullptr;
    const gboolean stored = lib.store(Schema(), SECRET_COLLECTION_DEFAULT, label, secret.c_str(), nullptr, &error,
                                      "name", name, nullptr);
    if (error)
        lib.errorFree(error);
    return stored != 0;
}
