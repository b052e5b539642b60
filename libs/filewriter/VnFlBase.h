#pragma once

#include "IVnFlBase.h"

#include <QString>

#include <utility>

namespace vnfl {

// A stored serial and name, for entries whose `base` comes from the channel-record set.
class VnFlBase final : public IVnFlBase {
public:
    VnFlBase(unsigned int serial, QString name) : m_serial(serial), m_name(std::move(name)) {}

    unsigned int GetSerial() const override { return m_serial; }
    QString GetName() const override { return m_name; }

private:
    unsigned int m_serial;
    QString m_name;
};

}  // namespace vnfl
