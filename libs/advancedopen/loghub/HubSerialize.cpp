/*
 * Writes the user's Log Hub server list to a state file as XML and reads it back. Save builds an
 * element tree with the list element under the root and one child per server, each field as its
 * own text element. It turns the tree into XML in memory and hands the bytes to the state-file
 * writer. Load takes the same path backwards: it reads the container, parses the XML, checks the
 * root and list elements, then rebuilds one shared record per server element through ReadInfo. The
 * element names are the only link between the two directions.
 */
#include "libs/advancedopen/loghub/HubSerialize.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/advancedopen/window/StateFile.h"

namespace vnadvopen::HubSerialize {

namespace {

// The element names as the files have always been written ("unkown" included).
const QString RootName = QStringLiteral("hub");
const QString InfosName = QStringLiteral("infos");
const QString InfoName = QStringLiteral("info");
const QString UnknownName = QStringLiteral("is_unkown_version");
const QString NameName = QStringLiteral("name");
const QString AddrName = QStringLiteral("addr");
const QString PortName = QStringLiteral("port");
const QString MajorName = QStringLiteral("majorVersion");
const QString MinorName = QStringLiteral("minorVersion");
const QString RevisionName = QStringLiteral("revisionVersion");

// Each field becomes a child element holding only text, which ReadInfo later finds again by the
// same name.
void AddText(XmlElement& parent, const QString& name, const QString& text)
{
    parent.AddChild(std::make_unique<XmlElement>(name, text));
}

// The servers' element; false when one lacks an element.
bool ReadInfo(const XmlElement& info, LogHubInfo& server)
{
    const XmlElement* unknown = info.FindChild(UnknownName);
    const XmlElement* name = info.FindChild(NameName);
    const XmlElement* addr = info.FindChild(AddrName);
    const XmlElement* port = info.FindChild(PortName);
    const XmlElement* major = info.FindChild(MajorName);
    const XmlElement* minor = info.FindChild(MinorName);
    const XmlElement* revision = info.FindChild(RevisionName);
    // All seven elements must be present or the whole server is refused; their order inside the
    // element does not matter, since each is found by name.
    if (!unknown || !name || !addr || !port || !major || !minor || !revision)
        return false;
    // Only the exact text "true" sets the flag, so "True" or "1" read as false.
    server.isUnknownVersion = unknown->text == QStringLiteral("true");
    server.name = name->text;
    server.addr = addr->text;
    server.port = ParseCInt(port->text);
    // The cast keeps the low eight bits, so a stored 258 comes back as 2.
    server.majorVersion = static_cast<std::uint8_t>(ParseCInt(major->text));
    server.minorVersion = static_cast<std::uint8_t>(ParseCInt(minor->text));
    server.revisionVersion = static_cast<std::uint8_t>(ParseCInt(revision->text));
    return true;
}

}  // namespace

int Save(const QString& path, const LogHubInfos& servers)
{
    XmlElement root(RootName);
    XmlElement* infos = root.AddChild(std::make_unique<XmlElement>(InfosName));
    for (const LogHubInfoPtr& server : servers) {
        XmlElement* info = infos->AddChild(std::make_unique<XmlElement>(InfoName));
        // The flag is stored as the words "true" or "false", the form ReadInfo compares against.
        AddText(*info, UnknownName, server->isUnknownVersion ? QStringLiteral("true") : QStringLiteral("false"));
        AddText(*info, NameName, server->name);
        AddText(*info, AddrName, server->addr);
        AddText(*info, PortName, QString::number(server->port));
        AddText(*info, MajorName, QString::number(server->majorVersion));
        AddText(*info, MinorName, QString::number(server->minorVersion));
        AddText(*info, RevisionName, QString::number(server->revisionVersion));
    }
    QByteArray xml;
    if (const int code = XmlLiteHelper::WriteToMemory(root, xml); code != 0)
        return code;
    return WriteStateFile(std::vector<char>(xml.begin(), xml.end()), path) == 0 ? 0 : -1;
}

int Load(const QString& path, LogHubInfos& servers)
{
    std::vector<char> payload;
    if (ReadStateFile(payload, path) != 0)
        return -1;
    XmlElement root;
    if (XmlLiteHelper::ReadFromMemory(payload.data(), payload.size(), root) != 0)
        return -3;
    const XmlElement* infos = root.name == RootName ? root.FindChild(InfosName) : nullptr;
    if (!infos)
        return ReadError;
    // The list is emptied only after the file, the XML, the root and the list element have all
    // passed, so any of those failures leaves the caller's servers untouched.
    servers.clear();
    for (const XmlElement* info : infos->FindChildren(InfoName)) {
        auto server = std::make_shared<LogHubInfo>();
        if (!ReadInfo(*info, *server))
            return ReadError;
        servers.push_back(server);
    }
    return 0;
}

}  // namespace vnadvopen::HubSerialize
