// The secret store opens its library when first asked and answers without
// a secret service: nothing found, nothing kept, never a hang or a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/SecretStore.h"

namespace {

// Sets the session bus address for one test and puts the old one back.
class BusAddress {
public:
    explicit BusAddress(const char* value)
    {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            m_had = true;
            m_old = old;
        }
        if (value)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", value, 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    ~BusAddress()
    {
        if (m_had)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", m_old.c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    bool m_had = false;
    std::string m_old;
};

}  // namespace

TEST(SecretStore, WithoutAServiceNothingIsFoundOrKept)
{
    {
        BusAddress none(nullptr);
        EXPECT_FALSE(IsSecretStoreAvailable());
        std::string secret = "left over";
        EXPECT_FALSE(LookupSecret("efile-upload-account", secret));
        EXPECT_TRUE(secret.empty());
        EXPECT_FALSE(StoreSecret("efile-upload-account", "label", "x"));
    }
    {
        // A bus that is not there: the library loads and its calls fail.
        BusAddress gone("unix:path=/nonexistent/veltra-test-bus");
        EXPECT_TRUE(IsSecretStoreAvailable());
        std::string secret;
        EXPECT_FALSE(LookupSecret("efile-upload-account", secret));
        EXPECT_TRUE(secret.empty());
        EXPECT_FALSE(StoreSecret("efile-upload-account", "label", "x"));
    }
}
