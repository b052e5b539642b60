#pragma once

// The resources of one module (the program or a window library): texts by string id, menus by
// menu id, dialog texts by dialog id, bitmaps, icons and cursors by id.
//
// A module's resources are its folder res/ compiled into its Qt resources (vg_add_resources):
//   strings.xml        <strings><string id="2120">OK</string>...</strings>
//   menus.xml          <menus><menu id="553"><popup text="Ch"><item id="32795" text="..."/>
//                      <separator/><popup text="...">...</popup></popup></menu></menus>
//   toolbars.xml       <toolbars><toolbar id="504" width="16" height="15"><button id="40001"/>
//                      <separator/>...</toolbar></toolbars> (buttons' images: a bitmap strip)
//   dialogs/<id>.xml   <dialog caption="..."><control id="286">OK</control>
//                      <control name="ours">...</control></dialog>
//   bitmaps/<id>.png, icons/<id>.png, cursors/<id>.png with cursors/cursors.xml
//                      <cursors><cursor id="100" x="8" y="8"/></cursors> (hot spots)
// A satellite file (the same folder built with rcc --binary, vg_add_satellite) replaces them:
// when it registers and its documents parse, every lookup goes to it, and an id it lacks gives
// an empty text, no menu or no picture; otherwise it counts as absent and the built-in resources
// serve. A satellite is installation content, trusted like the module beside it.
//
// Lookups may run on any thread; Load and Unload are meant for start-up and exit.

#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// One item of a menu: a command (id and text), a separator, or a pop-up with its own items.
struct MenuItemResource {
    enum Kind { Command, Separator, Popup };
    Kind kind = Command;
    unsigned int id = 0;  // commands only
    QString text;         // commands and pop-ups
    std::vector<MenuItemResource> items;  // pop-ups only
};

// A menu: its top-level items (in the program's menus, the named pop-ups).
struct MenuResource {
    unsigned int id = 0;
    std::vector<MenuItemResource> items;
};

// A tool bar: its buttons' command ids in order, 0 for a separator, and the size of one button
// image in its bitmap strip (one image per button, separators have none).
struct ToolBarResource {
    unsigned int id = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<unsigned int> items;
};

// The texts of one dialog: its caption and the texts of its controls, keyed by control id or by
// a name of ours where the dialog has no id for a text.
struct DialogResource {
    QString caption;
    QHash<QString, QString> controls;

    // Empty when the dialog has no text for the control.
    QString ControlText(int id) const { return controls.value(QString::number(id)); }
    QString ControlText(const QString& name) const { return controls.value(name); }
};

class ResourceModule {
public:
    // `name` is the module's name given to vg_add_resources (":/vgres/<name>/" holds its
    // built-in resources).
    explicit ResourceModule(const QString& name);
    ~ResourceModule();

    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // The satellite beside a program: its folder, its file title (the name up to the last '.')
    // and ".dll".
    static QString ProgramSatellitePath(const QString& programPath);
    // The satellite beside a library: its path cut at the last '.' of its file name, and ".rdl"
    // (libVnPrint.so: libVnPrint.rdl).
    static QString LibrarySatellitePath(const QString& libraryPath);
    // The file of the running program or shared library that holds `address` (empty when the
    // loader does not know it).
    static QString ModulePathOf(const void* address);

    // Uses the satellite at `satellitePath` when it registers and parses (answers true), else
    // the built-in resources (false). A satellite loaded earlier is unloaded first.
    bool Load(const QString& satellitePath);
    // Back to the built-in resources.
    void Unload();
    bool HasSatellite() const;
    QString Name() const { return m_name; }

    // Empty when the id is missing.
    QString LoadString(unsigned int id) const;
    // Null when the id is missing. The menu stays valid until the next Load or Unload.
    std::shared_ptr<const MenuResource> LoadMenu(unsigned int id) const;
    std::shared_ptr<const DialogResource> LoadDialog(unsigned int id) const;
    std::shared_ptr<const ToolBarResource> LoadToolBar(unsigned int id) const;
    // Null image, null icon or the arrow cursor when the id is missing.
    QImage LoadBitmap(unsigned int id) const;
    QImage LoadIconImage(unsigned int id) const;
    QIcon LoadIcon(unsigned int id) const;
    QCursor LoadCursor(unsigned int id) const;
    bool HasCursor(unsigned int id) const;

private:
    struct Content;

    static std::shared_ptr<const Content> ReadContent(const QString& root, bool requireStrings);
    std::shared_ptr<const Content> Current() const;
    QImage LoadPicture(const QString& folder, unsigned int id) const;

    QString m_name;
    mutable std::mutex m_mutex;
    std::shared_ptr<const Content> m_builtIn;
    std::shared_ptr<const Content> m_satellite;  // null when absent
    QString m_satelliteFile;                     // the registered file while one is loaded
    QString m_satelliteRoot;                     // where it is mapped in the resource tree
};
