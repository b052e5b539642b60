#pragma once

#include <QString>

namespace vngApp {

// One value of the application's profile: its section ("Settings\LayoutInfo"), value name and
// the default that Read gives when the value is missing. T is int or QString. The profile belongs
// to the running application: making one while no application services are installed throws
// SeriousError ("vngApp/ProfileValue", 34).
template <class T>
class ProfileValue {
public:
    ProfileValue(QString section, QString name, T defaultValue);

    // The stored value; the default when it is missing (or, for int, no 32-bit whole number).
    T Read() const;
    // Stores the value; false when the profile cannot be written.
    bool Write(const T& value) const;

    QString section;
    QString name;
    T defaultValue;
};

extern template class ProfileValue<int>;
extern template class ProfileValue<QString>;

}  // namespace vngApp
