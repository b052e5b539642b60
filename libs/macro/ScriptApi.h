#pragma once

#include <QString>

namespace vnmacro {

// The script API's JavaScript half (libs/macro/README.md): a function of the native host
// (ScriptHost) that answers the object of the globals a script gets.
QString ScriptApiSource();

}  // namespace vnmacro
