#include "AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/core/ProxySettings.h"

#include <map>
#include <string>

namespace {

using appcoretest::AppCoreFixture;
using ProxySettingsTest = AppCoreFixture;

const QString kSection = QStringLiteral("Settings\\Proxy");

// Settings that read the given environment instead of the process's.
ProxySettings WithEnvironment(std::map<std::string, QString> variables)
{
    ProxySettings settings;
    settings.environment = [variables = std::move(variables)](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? QString() : found->second;
    };
    return settings;
}

TEST_F(ProxySettingsTest, ProxyTextByTypeAndEnvironment)
{
    using Env = std::map<std::string, QString>;
    const struct {
        ProxySettings::Values values;
        Env environment;
        QString text;
    } cases[] = {
        {{0, QStringLiteral("proxy.example"), 3128}, {{"https_proxy", QStringLiteral("http://envproxy:8000")}}, QString()},
        {{2, QStringLiteral("proxy.example"), 3128}, {{"https_proxy", QStringLiteral("http://envproxy:8000")}},
         QStringLiteral("proxy.example:3128")},
        {{2, QString(), 8080}, {}, QStringLiteral(":8080")},
        {{1, QString(), 8080}, {}, QString()},
        // The system's proxy: the first variable set, its host and port; credentials dropped.
        {{1, QString(), 8080},
         {{"https_proxy", QStringLiteral("http://user:secret@secure.example:8443")},
          {"http_proxy", QStringLiteral("http://plain.example:3128")}},
         QStringLiteral("secure.example:8443")},
        {{1, QString(), 8080}, {{"HTTP_PROXY", QStringLiteral("plain.example:3128")}}, QStringLiteral("plain.example:3128")},
        {{1, QString(), 8080}, {{"http_proxy", QStringLiteral("http://noport.example")}}, QStringLiteral("noport.example")},
        {{7, QString(), 8080}, {{"HTTPS_PROXY", QStringLiteral("http://upper.example:1080")}},
         QStringLiteral("upper.example:1080")},
    };
    for (const auto& c : cases) {
        const ProxySettings settings = WithEnvironment(c.environment);
        EXPECT_EQ(settings.GetProxyText(c.values), c.text) << c.values.type << " " << c.values.address.toStdString();
    }
}

TEST_F(ProxySettingsTest, DefaultsAndStoredValues)
{
    const ProxySettings settings;
    EXPECT_EQ(settings.type.section, kSection);
    const ProxySettings::Values defaults = settings.Load();
    EXPECT_EQ(defaults.type, 1);
    EXPECT_EQ(defaults.address, QString());
    EXPECT_EQ(defaults.port, 8080);

    settings.Save({2, QStringLiteral("10.1.2.3"), 3128});
    EXPECT_EQ(vngApp::GetProfileInt(kSection, QStringLiteral("Type"), -1), 2);
    EXPECT_EQ(vngApp::GetProfileString(kSection, QStringLiteral("Addr"), QString()), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(vngApp::GetProfileInt(kSection, QStringLiteral("Port"), -1), 3128);
    const ProxySettings::Values stored = ProxySettings().Load();
    EXPECT_EQ(stored.type, 2);
    EXPECT_EQ(stored.address, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(stored.port, 3128);
}

}  // namespace
