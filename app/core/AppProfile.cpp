#include "app/core/AppProfile.h"

#include <QSettings>

namespace vngApp {
namespace {

QSettings Profile()
{
    return QSettings(QString::fromLatin1(kProfileOrganization), QString::fromLatin1(kProfileApplication));
}

QString Group(const QString& section)
{
    QString group = section;
    group.replace(u'\\', u'/');
    return group;
}

bool Write(const QString& section, const QString& name, const QVariant& value)
{
    QSettings profile = Profile();
    profile.setValue(ProfileKey(section, name), value);
    profile.sync();
    return profile.status() == QSettings::NoError;
}

}  // namespace

QString ProfileKey(const QString& section, const QString& name)
{
    return Group(section) + u'/' + name;
}

int GetProfileInt(const QString& section, const QString& name, int defaultValue)
{
    const QVariant value = Profile().value(ProfileKey(section, name));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

QString GetProfileString(const QString& section, const QString& name, const QString& defaultValue)
{
    const QVariant value = Profile().value(ProfileKey(section, name));
    return value.isValid() ? value.toString() : defaultValue;
}

bool WriteProfileInt(const QString& section, const QString& name, int value)
{
    return Write(section, name, value);
}

bool WriteProfileString(const QString& section, const QString& name, const QString& value)
{
    return Write(section, name, value);
}

bool HasProfileSection(const QString& section, const QString& subsection)
{
    QSettings profile = Profile();
    profile.beginGroup(Group(section));
    return profile.childGroups().contains(subsection);
}

bool RemoveProfileSection(const QString& section, const QString& subsection)
{
    QSettings profile = Profile();
    profile.beginGroup(Group(section));
    profile.remove(subsection);
    profile.endGroup();
    profile.sync();
    return profile.status() == QSettings::NoError;
}

QByteArray GetProfileBinary(const QString& section, const QString& name)
{
    const QVariant value = Profile().value(ProfileKey(section, name));
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

bool WriteProfileBinary(const QString& section, const QString& name, const QByteArray& value)
{
    return Write(section, name, value);
}

}  // namespace vngApp
