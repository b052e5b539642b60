#pragma once

// Device samples of the cloud storage as whole .kmx file images: KS4hx blocks through the
// recorded-data file writer, KS6 blocks and the KS6 monitor run through this library's own XML.

#include "libs/advancedopen/cloud/SkyLkrBlocks.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include "IVnFlKS4hxUSB.h"
#include "IVnFlTime.h"
#include "VnOStream.h"

#include <QBuffer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct XmlElement;

namespace SkyLkr {

// The name of a downloaded image: "[group_]device(SERIAL)_YYYYMMDD-hhmmss.kmx" with the start time
// in the device's local time; the time part is left out when the time cannot be broken down.
QString MakeDownloadFileName(const QString& groupName, const QString& deviceName, std::uint32_t serial,
                             std::int64_t timeDiff, std::int64_t startTime);

// The time-zone values of a KS4hx device for the file writer.
class VnFlTime final : public IVnFlTime {
public:
    VnFlTime() = default;
    void SetFromHX4RINFO(const HX4RINFOValue& info);

    int GetBias() const override { return m_bias; }
    int GetStandardBias() const override { return m_standardBias; }
    int GetDaylightBias() const override { return m_daylightBias; }
    QString GetTimeZoneName() const override { return m_timeZoneName; }

private:
    int m_bias = 0;
    int m_standardBias = 0;
    int m_daylightBias = 60;
    QString m_timeZoneName;
};

// One KS4hx block with its device's information, as the file writer reads a device.
class VnFlKS4hxUSB final : public IVnFlKS4hxUSB {
public:
    void Fill(const HX4RINFOValue& info, const HX4DLDATABlock& block);

    unsigned int GetSerial() const override { return m_serial; }
    const char* GetGroupName() const override { return m_groupName.c_str(); }
    const char* GetDeviceName() const override { return m_deviceName.c_str(); }
    const char* GetCh1Name() const override { return m_ch1Name.c_str(); }
    const char* GetCh2Name() const override { return m_ch2Name.c_str(); }
    int GetCh1UpperLimitOn() const override { return m_ch1UpperOn; }
    int GetCh1LowerLimitOn() const override { return m_ch1LowerOn; }
    std::int16_t GetCh1UpperLimit() const override { return static_cast<std::int16_t>(m_ch1Upper); }
    std::int16_t GetCh1LowerLimit() const override { return static_cast<std::int16_t>(m_ch1Lower); }
    int GetCh2UpperLimitOn() const override { return m_ch2UpperOn; }
    int GetCh2LowerLimitOn() const override { return m_ch2LowerOn; }
    std::int16_t GetCh2UpperLimit() const override { return static_cast<std::int16_t>(m_ch2Upper); }
    std::int16_t GetCh2LowerLimit() const override { return static_cast<std::int16_t>(m_ch2Lower); }
    const std::uint8_t* GetSettings() const override { return m_settings.data(); }
    int GetSettingsSize() const override { return static_cast<int>(m_settings.size()); }
    const std::uint8_t* GetCh1Data() const override { return m_ch1.data(); }
    int GetCh1DataSize() const override { return static_cast<int>(m_ch1.size()); }
    const std::uint8_t* GetCh2Data() const override { return m_ch2.data(); }
    int GetCh2DataSize() const override { return static_cast<int>(m_ch2.size()); }
    std::int64_t GetLastDataTime() const override { return m_lastTime; }

private:
    std::uint32_t m_serial = 0;
    std::string m_groupName; // ANSI code page
    std::string m_deviceName;
    std::string m_ch1Name;
    std::string m_ch2Name;
    int m_ch1UpperOn = 0;
    int m_ch1LowerOn = 0;
    std::uint16_t m_ch1Upper = 0;
    std::uint16_t m_ch1Lower = 0;
    int m_ch2UpperOn = 0;
    int m_ch2LowerOn = 0;
    std::uint16_t m_ch2Upper = 0;
    std::uint16_t m_ch2Lower = 0;
    std::vector<std::uint8_t> m_settings; // 64 or 128 bytes
    std::vector<std::uint8_t> m_ch1;      // raw values, little-endian 16 bits each
    std::vector<std::uint8_t> m_ch2;
    std::int64_t m_lastTime = 0;
};

// An in-memory output of the file writer.
class VnOMemStream final : public VnOStream {
public:
    VnOMemStream(const QString& fileName, const QString& author);

    QIODevice* GetStream() override { return &m_buffer; }
    QString GetEncoding() override { return QStringLiteral("utf-8"); }
    QString GetFileName() override { return m_fileName; }
    QString GetAuthor() override { return m_author; }
    const QByteArray& Data() const { return m_buffer.data(); }

private:
    QBuffer m_buffer;
    QString m_fileName;
    QString m_author;
};

// The blocks whose images hold the block's samples at their exact times: the block itself, or,
// when its interval does not fit the image's 16-bit interval field, one block per sample.
std::vector<HX4DLDATABlock> KmxImageBlocks(const HX4DLDATABlock& block);

struct HX4DLDATAFile {
    QString name;
    std::vector<unsigned char> bytes;

    // Fills the file with the block's .kmx image; throws the client's Exception (E_FAIL,
    // "HX4DLDATAFile::CreateKmxFile <writer's result>") when the writer refuses. The block's
    // interval must fit 16 bits (KmxImageBlocks).
    static void CreateKmxFile(const QString& author, HX4DLDATAFile& file, const QString& name,
                              const HX4RINFOValue& info, const HX4DLDATABlock& block);
};

struct KS6DLDATAFile {
    QString name;
    QString author;
    std::vector<unsigned char> bytes;

    // Fills the file with the .kmx image of the block (channel 1) or the monitor run (channel 2).
    // Returns the XML writer's result; on a failure the image stays empty.
    static int WriteKmx(KS6DLDATAFile& file, const QString& author, const QString& name,
                        const KS6RINFOValue& info, const KS6DLDATABlock& block);
    static int WriteKmx(KS6DLDATAFile& file, const QString& author, const QString& name,
                        const KS6RINFOValue& info, const KS6DLDATAMonitor& monitor);

    static std::unique_ptr<XmlElement> MakeRootElement(const KS6DLDATAFile& file);
    static std::unique_ptr<XmlElement> MakeBaseElement(const KS6RINFOValue& info);
    static std::unique_ptr<XmlElement> MakeChElement(const KS6RINFOValue& info, const KS6DLDATABlock& block);
    static std::unique_ptr<XmlElement> MakeMonitorChElement(const KS6RINFOValue& info,
                                                            const KS6DLDATAMonitor& monitor);
};

} // namespace SkyLkr
