#pragma once

#include <QString>

// The file associations of the user, the freedesktop way: the document class is a desktop entry
// "<class name>.desktop" in the user's applications folder ($XDG_DATA_HOME/applications) that
// runs the program with the file; an extension's key is a shared-mime-info package in
// $XDG_DATA_HOME/mime/packages declaring the type "application/x-varnelgraph-<extension>" for
// "*.<extension>", and the type's default application in $XDG_CONFIG_HOME/mimeapps.list names the
// class's entry. Every file is written through a temporary file. Results are the error numbers the
// callers know: 0 success, 2 not found, 5 access denied, 13 missing data, 29 a write that failed.
// User-interface thread only.

// What QueryAssocHandler answers.
enum class AssocAnswer {
    kExecutable,    // the full path of the program that opens the type
    kFriendlyName,  // the name of that program's entry
};

// The default application of the extension's type (with or without its dot) by the user's and
// the system's mimeapps.list: its program path or its name; empty when there is none or its
// entry cannot be found.
QString QueryAssocHandler(const QString& extension, AssocAnswer answer);

// Writes the class's desktop entry: the type text as its name, the program path quoted by the
// Desktop Entry rules followed by the file, the types of every associable extension. 13 for an
// empty class name, type text or program path.
int RegisterFileClass(const QString& className, const QString& typeText, const QString& programPath);

// An extension key (".kmx"): declares the extension's type and makes the class `text` its default
// application. 13 for an empty key or text, or a key that is not an extension.
int SetRegDefaultValue(const QString& key, const QString& text);

// An extension key: removes the type's declaration; a class name: removes its desktop entry. 0
// also when there was nothing to remove.
int DeleteClassKey(const QString& key);

// Removes the user's choice of default application for the extension's type; 2 when there was
// none.
int DeleteAutoFileKey(const QString& extension);

// Rebuilds the user's type and desktop-entry caches with the freedesktop tools (run without a
// shell); a tool that is missing or fails is ignored, since the files above already hold the
// associations.
void NotifyAssociationsChanged();

// The type of an extension with or without its dot: "application/x-varnelgraph-" and the
// extension in lower case.
QString MimeTypeOfExtension(const QString& extension);

// The Exec value of a desktop entry that runs the program with one file, and the program of an
// Exec value (its first argument), both by the Desktop Entry quoting and escaping rules.
QString DesktopExecOf(const QString& programPath);
QString ProgramOfDesktopExec(const QString& exec);
