#include "app/core/AppProfile.h"

#include <QSettings>

namespace vngApp {
namespace {

QSettings Profile()
{
    return QSettings(QString::fromLatin1(kProfileOrganization), QString::fromLatin1(kProfileApplication));
}

}  // namespace

QString ProfileKey(const QString& section, const QString& name)
{
    QString key = section;
    key.replace(u'\\', u'/');
    return key + u'/' + name;
}

QByteArray GetProfileBinary(const QString& section, const QString& name)
{
    const QVariant value = Profile().value(ProfileKey(section, name));
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

bool WriteProfileBinary(const QString& section, const QString& name, const QByteArray& value)
{
    QSettings profile = Profile();
    profile.setValue(ProfileKey(section, name), value);
    profile.sync();
    return profile.status() == QSettings::NoError;
}

}  // namespace vngApp
