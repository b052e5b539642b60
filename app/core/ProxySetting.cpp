/*
 * Reads the three proxy values of the profile into a ProxySetting and turns a setting into proxy
 * text. For a type other than 0 or 2, the text comes from the proxy variables of the environment.
 */
#include "app/core/ProxySetting.h"

#include "app/core/AppProfile.h"
#include "platform/res/FormatText.h"

#include <QUrl>

namespace {

const QString Section = QStringLiteral("Settings\\Proxy");

}  // namespace

ProxySetting ReadProxySetting()
{
    ProxySetting setting;
    setting.type = vngApp::GetProfileInt(Section, QStringLiteral("Type"), setting.type);
    // The struct gives the address no default, so a missing value reads as empty.
    setting.address = vngApp::GetProfileString(Section, QStringLiteral("Addr"), QString());
    setting.port = vngApp::GetProfileInt(Section, QStringLiteral("Port"), setting.port);
    return setting;
}

QString ProxyText(const ProxySetting& setting)
{
    if (setting.type == 0)
        return {};
    if (setting.type == 2)
        return FormatText(u"%s:%d", setting.address, setting.port);
    // The first variable that is set decides and later ones are not read, even when its host turns
    // out empty.
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        const QUrl url = QUrl::fromUserInput(value);
        // QUrl::port gives -1 when the value names no port. A value with port 3128 gives
        // "host:3128"; without a port, only the host is returned.
        return url.port() > 0 ? FormatText(u"%s:%d", url.host(), url.port()) : url.host();
    }
    return {};
}
