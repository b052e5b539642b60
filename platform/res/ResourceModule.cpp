/*
 * Reads one module's resource documents from a Qt resource tree into an immutable Content
 * snapshot. The constructor reads the built-in snapshot once, and Load reads a satellite file
 * after registering it under a fresh mount point. Every lookup first takes Current() under the
 * mutex, which gives the satellite snapshot when there is one and the built-in one otherwise. It
 * then works on that shared_ptr without the lock, so an Unload on another thread cannot free a
 * snapshot that is still in use. Any broken or rejected document makes the whole snapshot null.
 * Pictures are never kept in the snapshot: each call reads them from the tree again, through the
 * snapshot's root.
 */
#include "platform/res/ResourceModule.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QResource>

#include <atomic>
#include <optional>

#include <dlfcn.h>

// One parsed resource tree. It is shared only as const and is never changed after ReadContent
// returns. `root` is kept so that pictures can be found later by path.
struct ResourceModule::Content {
    QString root;  // ":/..." folder of the resource tree
    QHash<unsigned int, QString> strings;
    QHash<unsigned int, std::shared_ptr<const MenuResource>> menus;
    QHash<unsigned int, std::shared_ptr<const DialogResource>> dialogs;
    QHash<unsigned int, std::shared_ptr<const ToolBarResource>> toolBars;
    QHash<unsigned int, QPoint> hotSpots;
};

namespace {

// A decimal id in 0..2^32-1; nothing for any other text.
std::optional<unsigned int> ParseId(const QString& text)
{
    // toUInt clears `ok` for text that is not a base-10 number and for values beyond unsigned int,
    // so "-1" and "4294967296" both give nothing.
    bool ok = false;
    const unsigned int id = text.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return id;
}

// A missing attribute and an unparsable one both give nothing, so callers reject the element
// either way. The same function also reads the width, height, x and y attributes.
std::optional<unsigned int> IdAttribute(const XmlElement& element, const QString& name = QStringLiteral("id"))
{
    const auto it = element.attributes.find(name);
    if (it == element.attributes.end())
        return std::nullopt;
    return ParseId(it->second);
}

// A missing attribute gives a null QString, which callers see as empty text.
QString Attribute(const XmlElement& element, const QString& name)
{
    const auto it = element.attributes.find(name);
    return it == element.attributes.end() ? QString() : it->second;
}

// Missing lets an optional document be skipped; Broken rejects the whole snapshot.
enum class Doc { Missing, Broken, Parsed };

// Reads and parses one document of the tree; Missing when the file is not there.
Doc ReadDocument(const QString& path, XmlElement& root)
{
    QFile file(path);
    // The existence check is what separates an absent document from one that cannot be read.
    if (!file.exists())
        return Doc::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Doc::Broken;
    const QByteArray bytes = file.readAll();
    // An empty file counts as Broken, not Missing. A nonzero result from the reader means it
    // failed to parse.
    if (bytes.isEmpty() || XmlLiteReadTree(bytes.constData(), std::size_t(bytes.size()), root) != 0)
        return Doc::Broken;
    return Doc::Parsed;
}

// Recurses into pop-ups. Any unknown element, or an item without a valid id, fails the whole menu
// and, through ReadMenus, the whole snapshot. A command id of 0 is accepted here.
bool ReadMenuItems(const XmlElement& parent, std::vector<MenuItemResource>& out)
{
    for (const XmlElement* child : parent.children) {
        MenuItemResource item;
        if (child->name == QLatin1String("separator")) {
            item.kind = MenuItemResource::Separator;
        } else if (child->name == QLatin1String("item")) {
            const auto id = IdAttribute(*child);
            if (!id)
                return false;
            item.kind = MenuItemResource::Command;
            item.id = *id;
            item.text = Attribute(*child, QStringLiteral("text"));
        } else if (child->name == QLatin1String("popup")) {
            item.kind = MenuItemResource::Popup;
            item.text = Attribute(*child, QStringLiteral("text"));
            if (!ReadMenuItems(*child, item.items))
                return false;
        } else {
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

bool ReadStrings(const XmlElement& root, QHash<unsigned int, QString>& out)
{
    if (root.name != QLatin1String("strings"))
        return false;
    for (const XmlElement* child : root.children) {
        const auto id = IdAttribute(*child);
        if (child->name != QLatin1String("string") || !id)
            return false;
        // A repeated id replaces the earlier entry (QHash::insert), so the last one in the
        // document wins.
        out.insert(*id, child->text);
    }
    return true;
}

bool ReadMenus(const XmlElement& root, QHash<unsigned int, std::shared_ptr<const MenuResource>>& out)
{
    if (root.name != QLatin1String("menus"))
        return false;
    for (const XmlElement* child : root.children) {
        const auto id = IdAttribute(*child);
        if (child->name != QLatin1String("menu") || !id)
            return false;
        auto menu = std::make_shared<MenuResource>();
        menu->id = *id;
        if (!ReadMenuItems(*child, menu->items))
            return false;
        out.insert(*id, std::move(menu));
    }
    return true;
}

bool ReadToolBars(const XmlElement& root, QHash<unsigned int, std::shared_ptr<const ToolBarResource>>& out)
{
    if (root.name != QLatin1String("toolbars"))
        return false;
    for (const XmlElement* child : root.children) {
        const auto id = IdAttribute(*child);
        const auto width = IdAttribute(*child, QStringLiteral("width"));
        const auto height = IdAttribute(*child, QStringLiteral("height"));
        // Button size must be 1..256 in each direction.
        if (child->name != QLatin1String("toolbar") || !id || !width || !height || *width == 0 || *height == 0
            || *width > 256 || *height > 256)
            return false;
        auto toolBar = std::make_shared<ToolBarResource>();
        toolBar->id = *id;
        toolBar->buttonWidth = int(*width);
        toolBar->buttonHeight = int(*height);
        for (const XmlElement* item : child->children) {
            if (item->name == QLatin1String("separator")) {
                // 0 marks a separator in `items`, which is why a button with command id 0 is
                // rejected below. For example, button 40001, separator, button 40002 give {40001,
                // 0, 40002}.
                toolBar->items.push_back(0);
                continue;
            }
            const auto command = IdAttribute(*item);
            if (item->name != QLatin1String("button") || !command || *command == 0)
                return false;
            toolBar->items.push_back(*command);
        }
        out.insert(*id, std::move(toolBar));
    }
    return true;
}

std::shared_ptr<const DialogResource> ReadDialog(const XmlElement& root)
{
    if (root.name != QLatin1String("dialog"))
        return nullptr;
    auto dialog = std::make_shared<DialogResource>();
    dialog->caption = Attribute(root, QStringLiteral("caption"));
    for (const XmlElement* child : root.children) {
        if (child->name != QLatin1String("control"))
            return nullptr;
        // A non-empty name takes precedence over the id. An id of "286" becomes the key "286",
        // which ControlText(286) finds through QString::number.
        QString key = Attribute(*child, QStringLiteral("name"));
        if (key.isEmpty()) {
            const auto id = IdAttribute(*child);
            if (!id)
                return nullptr;
            key = QString::number(*id);
        }
        dialog->controls.insert(key, child->text);
    }
    return dialog;
}

bool ReadHotSpots(const XmlElement& root, QHash<unsigned int, QPoint>& out)
{
    if (root.name != QLatin1String("cursors"))
        return false;
    for (const XmlElement* child : root.children) {
        const auto id = IdAttribute(*child);
        // x and y are parsed as unsigned, so a negative hot spot rejects the document.
        const auto x = IdAttribute(*child, QStringLiteral("x"));
        const auto y = IdAttribute(*child, QStringLiteral("y"));
        if (child->name != QLatin1String("cursor") || !id || !x || !y)
            return false;
        out.insert(*id, QPoint(int(*x), int(*y)));
    }
    return true;
}

}  // namespace

// The built-in tree may lack strings.xml. If any of its documents is broken, m_builtIn is null and
// every lookup answers empty until a satellite loads.
ResourceModule::ResourceModule(const QString& name)
    : m_name(name), m_builtIn(ReadContent(QStringLiteral(":/vgres/") + name, false))
{
}

ResourceModule::~ResourceModule()
{
    // Removes the satellite's resource registration if one is still mapped.
    Unload();
}

QString ResourceModule::ProgramSatellitePath(const QString& programPath)
{
    const QFileInfo info(programPath);
    // completeBaseName stops at the last '.', so "/a/b/tool.exe" gives "/a/b/tool.dll".
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".dll");
}

QString ResourceModule::LibrarySatellitePath(const QString& libraryPath)
{
    const qsizetype slash = libraryPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = libraryPath.lastIndexOf(QLatin1Char('.'));
    // The dot only counts when it lies after the last slash, so "/opt/v1.2/libx" gives
    // "/opt/v1.2/libx.rdl". With no slash, slash is -1 and any dot counts.
    const QString stem = dot > slash ? libraryPath.left(dot) : libraryPath;
    return stem + QStringLiteral(".rdl");
}

QString ResourceModule::ModulePathOf(const void* address)
{
    Dl_info info{};
    // dladdr answers 0 when the address lies in no loaded object.
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

std::shared_ptr<const ResourceModule::Content> ResourceModule::ReadContent(const QString& root,
                                                                          bool requireStrings)
{
    // Documents are read in a fixed order into one XmlElement. Each is optional except strings.xml
    // when `requireStrings` is set, and any Broken or rejected document returns nullptr, so a
    // half-valid tree is never used.
    auto content = std::make_shared<Content>();
    content->root = root;
    XmlElement doc;

    switch (ReadDocument(root + QStringLiteral("/strings.xml"), doc)) {
    case Doc::Missing:
        if (requireStrings)
            return nullptr;
        break;
    case Doc::Broken:
        return nullptr;
    case Doc::Parsed:
        if (!ReadStrings(doc, content->strings))
            return nullptr;
        break;
    }

    switch (ReadDocument(root + QStringLiteral("/menus.xml"), doc)) {
    case Doc::Missing:
        break;
    case Doc::Broken:
        return nullptr;
    case Doc::Parsed:
        if (!ReadMenus(doc, content->menus))
            return nullptr;
        break;
    }

    switch (ReadDocument(root + QStringLiteral("/toolbars.xml"), doc)) {
    case Doc::Missing:
        break;
    case Doc::Broken:
        return nullptr;
    case Doc::Parsed:
        if (!ReadToolBars(doc, content->toolBars))
            return nullptr;
        break;
    }

    switch (ReadDocument(root + QStringLiteral("/cursors/cursors.xml"), doc)) {
    case Doc::Missing:
        break;
    case Doc::Broken:
        return nullptr;
    case Doc::Parsed:
        if (!ReadHotSpots(doc, content->hotSpots))
            return nullptr;
        break;
    }

    const QDir dialogs(root + QStringLiteral("/dialogs"));
    // A missing dialogs folder lists no files. Each file's name must be a decimal id: "286.xml"
    // gives dialog 286, while "about.xml" rejects the whole snapshot.
    for (const QString& file : dialogs.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        const auto id = ParseId(QFileInfo(file).completeBaseName());
        if (!id || ReadDocument(dialogs.filePath(file), doc) != Doc::Parsed)
            return nullptr;
        auto dialog = ReadDialog(doc);
        if (!dialog)
            return nullptr;
        content->dialogs.insert(*id, std::move(dialog));
    }
    return content;
}

bool ResourceModule::Load(const QString& satellitePath)
{
    // Unloading first means that when this load fails, the built-in resources serve, not an older
    // satellite.
    Unload();
    static std::atomic<int> mounts{0};
    // The shared counter gives each Load, on any module, its own mount point, for example
    // "/vgsat/main/3", so a new registration never lands on the root of an earlier one.
    const QString mapRoot = QStringLiteral("/vgsat/%1/%2").arg(m_name).arg(++mounts);
    if (satellitePath.isEmpty() || !QFileInfo(satellitePath).isFile()
        || !QResource::registerResource(satellitePath, mapRoot))
        return false;
    // The ':' prefix turns the mount point into a resource path. A satellite must carry
    // strings.xml.
    auto content = ReadContent(QLatin1Char(':') + mapRoot, true);
    if (!content) {
        // A satellite that registered but did not parse is unmapped again, so nothing of it stays
        // registered.
        QResource::unregisterResource(satellitePath, mapRoot);
        return false;
    }
    // Parsing ran without the lock; the lock is held only while the three fields are swapped
    // together.
    std::lock_guard lock(m_mutex);
    m_satellite = std::move(content);
    m_satelliteFile = satellitePath;
    m_satelliteRoot = mapRoot;
    return true;
}

void ResourceModule::Unload()
{
    std::lock_guard lock(m_mutex);
    if (!m_satellite)
        return;
    // Only this object's reference is dropped. Menus, dialogs and other parts already handed out
    // stay alive through their own shared_ptr.
    m_satellite.reset();
    QResource::unregisterResource(m_satelliteFile, m_satelliteRoot);
    m_satelliteFile.clear();
    m_satelliteRoot.clear();
}

bool ResourceModule::HasSatellite() const
{
    std::lock_guard lock(m_mutex);
    return m_satellite != nullptr;
}

std::shared_ptr<const ResourceModule::Content> ResourceModule::Current() const
{
    std::lock_guard lock(m_mutex);
    // The satellite, when present, replaces the built-in snapshot entirely, so an id missing from
    // it is not looked up in the built-in one.
    return m_satellite ? m_satellite : m_builtIn;
}

QString ResourceModule::LoadString(unsigned int id) const
{
    const auto content = Current();
    // value() gives an empty QString for an id that is not there.
    return content ? content->strings.value(id) : QString();
}

std::shared_ptr<const MenuResource> ResourceModule::LoadMenu(unsigned int id) const
{
    const auto content = Current();
    return content ? content->menus.value(id) : nullptr;
}

std::shared_ptr<const DialogResource> ResourceModule::LoadDialog(unsigned int id) const
{
    const auto content = Current();
    return content ? content->dialogs.value(id) : nullptr;
}

std::shared_ptr<const ToolBarResource> ResourceModule::LoadToolBar(unsigned int id) const
{
    const auto content = Current();
    return content ? content->toolBars.value(id) : nullptr;
}

QImage ResourceModule::LoadPicture(const QString& folder, unsigned int id) const
{
    const auto content = Current();
    if (!content)
        return QImage();
    // %1 and %2 are filled first, then %3 by the id, for example ":/vgres/main/bitmaps/130.png". A
    // file that is missing or unreadable gives a null image.
    return QImage(QStringLiteral("%1/%2/%3.png").arg(content->root, folder).arg(id));
}

QImage ResourceModule::LoadBitmap(unsigned int id) const
{
    return LoadPicture(QStringLiteral("bitmaps"), id);
}

QImage ResourceModule::LoadIconImage(unsigned int id) const
{
    return LoadPicture(QStringLiteral("icons"), id);
}

QIcon ResourceModule::LoadIcon(unsigned int id) const
{
    const QImage image = LoadIconImage(id);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool ResourceModule::HasCursor(unsigned int id) const
{
    const auto content = Current();
    // A cursor exists only when it has both a hot spot and an image.
    return content && content->hotSpots.contains(id) && !LoadPicture(QStringLiteral("cursors"), id).isNull();
}

QCursor ResourceModule::LoadCursor(unsigned int id) const
{
    const auto content = Current();
    const QImage image = LoadPicture(QStringLiteral("cursors"), id);
    // When there is no snapshot, LoadPicture has already answered a null image, and the arrow
    // cursor is returned.
    if (!content || image.isNull() || !content->hotSpots.contains(id))
        return QCursor(Qt::ArrowCursor);
    const QPoint hot = content->hotSpots.value(id);
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}
