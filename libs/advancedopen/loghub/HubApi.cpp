/*
 * Helpers of HubApi's exchange: the address of the next attempt after a 301, and the text reported
 * for an answer too long to read.
 */
#include "libs/advancedopen/loghub/HubApi.h"

#include "libs/advancedopen/loghub/HubRequest.h"

#include <QUrl>

namespace vnadvopen {

int HubFollowRedirect(const QString& location, QSet<QString>& followed, QString& server, int& port,
                      QString& path)
{
    // Remembering each location stops a chain that returns to an earlier address.
    if (followed.contains(location))
        return kHubRedirectLoop;
    followed.insert(location);
    // The calls speak plain HTTP only: an https location cannot be followed.
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(u"http", Qt::CaseInsensitive) != 0
        || url.host().isEmpty())
        return kHubBadRedirect;
    server = url.host();
    // Without an explicit port the address uses 80.
    port = url.port(80);
    path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (url.hasQuery())
        path += u'?' + url.query(QUrl::FullyEncoded);
    return 0;
}

QString HubReplyTooLongText()
{
    return QStringLiteral("API_READ_DATA (error code = %1)").arg(ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
}

}  // namespace vnadvopen
