/*
 * Gives the library one resource module, built on first use, and loads its satellite file when
 * asked unless one is already loaded. It reads strings capped at a fixed length, such as the
 * version text, which is copied into a caller's buffer.
 */
#include "libs/print/PrintResources.h"

#include <algorithm>

namespace vnPrint {

namespace {

constexpr int MaxStringLength = 1023;
constexpr unsigned int IDS_VERSION = 101;

}  // namespace

ResourceModule& PrintResources()
{
    static ResourceModule module(QStringLiteral("VnPrint"));
    return module;
}

QString LibraryPath()
{
    // The address of this function finds the module that holds the code.
    return ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&LibraryPath));
}

void LoadSatelliteBeside(const QString& modulePath)
{
    ResourceModule& module = PrintResources();
    if (!module.HasSatellite())
        module.Load(ResourceModule::LibrarySatellitePath(modulePath));
}

QString LoadPrintString(unsigned int id)
{
    return PrintResources().LoadString(id).left(MaxStringLength);
}

int CopyVersion(char16_t* buffer, int capacity)
{
    const QString version = LoadPrintString(IDS_VERSION);
    // The buffer needs room for the terminator as well: a 5-character version fits only when
    // capacity is 6 or more.
    if (buffer == nullptr || version.size() >= capacity)
        return -1;
    std::copy(version.utf16(), version.utf16() + version.size(), buffer);
    buffer[version.size()] = 0;
    return 0;
}

}  // namespace vnPrint
