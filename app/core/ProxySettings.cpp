/*
 * Class form of the proxy setting. The constructor names the three profile entries with their
 * defaults (type 1, empty address, port 8080) and takes the process environment as the source of
 * variables. Load and Save go straight to the profile through those entries, and GetProxyText
 * chooses by type. The system case runs through GetSystemProxyConfig, which reads variables only
 * through `environment`, so replacing that member changes the system proxy it reports.
 */
#include "app/core/ProxySettings.h"

#include "app/core/AppProfile.h"
#include "platform/res/FormatText.h"

#include <QUrl>

namespace {

const QString Section = QStringLiteral("Settings\\Proxy");

}  // namespace

ProxySettings::ProxySettings()
    : type{Section, QStringLiteral("Type"), 1},
      address{Section, QStringLiteral("Addr"), QString()},
      port{Section, QStringLiteral("Port"), 8080},
      environment([](const char* name) { return qEnvironmentVariable(name); })
{
}

ProxySettings::Values ProxySettings::Load() const
{
    Values values;
    values.type = vngApp::GetProfileInt(type.section, type.name, type.defaultValue);
    values.address = vngApp::GetProfileString(address.section, address.name, address.defaultValue);
    values.port = vngApp::GetProfileInt(port.section, port.name, port.defaultValue);
    return values;
}

void ProxySettings::Save(const Values& values) const
{
    // The results of the three writes are ignored: a failed write is not reported, and writes
    // before it stay in the profile.
    vngApp::WriteProfileInt(type.section, type.name, values.type);
    vngApp::WriteProfileString(address.section, address.name, values.address);
    vngApp::WriteProfileInt(port.section, port.name, values.port);
}

QString ProxySettings::GetProxyText(const Values& values) const
{
    if (values.type == 0)
        return {};
    if (values.type == 2)
        return FormatText(u"%s:%d", values.address, values.port);
    return GetSystemProxyConfig().proxy;
}

ProxySettings::SystemProxyConfig ProxySettings::GetSystemProxyConfig() const
{
    SystemProxyConfig config;
    // The loop stops at the first variable that is set. When none is set, `proxy` stays empty.
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) {
        const QString value = environment(name);
        if (value.isEmpty())
            continue;
        const QUrl url = QUrl::fromUserInput(value);
        config.proxy = url.port() > 0 ? FormatText(u"%s:%d", url.host(), url.port()) : url.host();
        break;
    }
    return config;
}
