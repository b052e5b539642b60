/*
 * Implements the profile value for int and QString. The constructor throws SeriousError when no
 * application services are installed, and Read and Write choose the int or string profile call at
 * compile time from T.
 */
#include "app/core/ProfileValue.h"

#include "app/core/AppProfile.h"
#include "app/core/IAppServices.h"
#include "core/base/SeriousError.h"

#include <utility>

namespace vngApp {

template <class T>
ProfileValue<T>::ProfileValue(QString section, QString name, T defaultValue)
    : section(std::move(section)), name(std::move(name)), defaultValue(std::move(defaultValue))
{
    if (GetAppServices() == nullptr)
        throw SeriousError("vngApp/ProfileValue", 34);
}

template <class T>
T ProfileValue<T>::Read() const
{
    if constexpr (std::is_same_v<T, int>)
        return GetProfileInt(section, name, defaultValue);
    else
        return GetProfileString(section, name, defaultValue);
}

template <class T>
bool ProfileValue<T>::Write(const T& value) const
{
    if constexpr (std::is_same_v<T, int>)
        return WriteProfileInt(section, name, value);
    else
        return WriteProfileString(section, name, value);
}

// These explicit instantiations match the header's extern declarations, so int and QString are the
// only T compiled for it.
template class ProfileValue<int>;
template class ProfileValue<QString>;

}  // namespace vngApp
