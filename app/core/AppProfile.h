#pragma once

#include <QByteArray>
#include <QString>

// The application's profile: the user's settings store of the organization "VARNEL CORPORATION"
// and the application "Varnel Graph". A section such as "Settings\LayoutInfo\Legend" is the group
// "Settings/LayoutInfo/Legend".
namespace vngApp {

inline constexpr char kProfileOrganization[] = "VARNEL CORPORATION";
inline constexpr char kProfileApplication[] = "Varnel Graph";

// The settings key of a value: the section's backslashes become group separators.
QString ProfileKey(const QString& section, const QString& name);

// The integer value; `defaultValue` when it is missing or no whole number within 32 bits.
int GetProfileInt(const QString& section, const QString& name, int defaultValue);
// The text value; `defaultValue` when it is missing.
QString GetProfileString(const QString& section, const QString& name, const QString& defaultValue);
// Store the value; false when the store cannot be written.
bool WriteProfileInt(const QString& section, const QString& name, int value);
bool WriteProfileString(const QString& section, const QString& name, const QString& value);

// Whether the section holds a subsection of that name.
bool HasProfileSection(const QString& section, const QString& subsection);
// Removes the subsection with its values and subsections below it; false when the store cannot be
// written.
bool RemoveProfileSection(const QString& section, const QString& subsection);

// The binary value; empty when it is missing or not binary.
QByteArray GetProfileBinary(const QString& section, const QString& name);
// Stores the binary value; false when the store cannot be written.
bool WriteProfileBinary(const QString& section, const QString& name, const QByteArray& value);

}  // namespace vngApp
