#pragma once

// The program's resources: texts, menus, dialog texts and pictures built into the program
// (app/res), replaced by the satellite file beside the program (its file title + ".dll") when
// that loads; and the program's named pop-up menus.

#include "app/core/PopupMenuManager.h"
#include "platform/res/ResourceModule.h"

#include <memory>
#include <vector>

class ResourceDll {
public:
    // The program's resource module (built-in until a ResourceDll loads the satellite).
    static ResourceModule& ProgramModule();

    ResourceDll();
    ~ResourceDll();

    // Loads the satellite at `path` when it is there, then the menus with the ids from it or from
    // the program (a menu that cannot be loaded has a null place).
    void Load(const std::vector<unsigned int>& menuIds);
    // Back to the built-in resources; the menus are destroyed.
    void Free();
    // The text of string `id`, at most 511 characters; empty when missing.
    QString LoadString(unsigned int id) const;

    QString path;
    bool module = false;  // the satellite is loaded
    std::shared_ptr<vngApp::PopupMenuManager> menus;
};

// The text of one of the program's string resources; empty when missing.
QString LoadResString(unsigned int id);
