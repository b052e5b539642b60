#pragma once

// Recorded-data file writer: turns a logger's memory image, handed over through the device
// interfaces below, into a .kmx recorded-data document on a file or on the caller's stream.
//
// The caller owns every object it passes; the library only calls their operations during the call
// and keeps nothing. Wide texts are QString; a null QString (QString()) stands for a missing text.
// Path forms write the file through a temporary file in the same folder that is renamed over the
// target at the end, so a failed call leaves any earlier file as it was. Stream forms write the
// whole document to the stream at the end, so a failed call writes nothing to it.
//
// Encodings: "utf-8", "utf-16" (little-endian with a byte-order mark) and "shift_jis" (also
// "windows-31j", "cp932"), any letter case; the XML declaration names the encoding as given. A
// character that Shift_JIS lacks is written as a character reference.
//
// Results of the writers:
//   0            document written
//   11-16        a null argument, in the order of each function's comment
//   30           model code not supported
//   1002         the file cannot be created (path forms)
//   1003         unknown encoding name; or (KS6, KS4Lm) the stream object gives no stream
//   1004         the stream is not open for writing
//   1020-1024, 1040-1044, 1050-1073, 1100-1102
//                a text cannot be written as XML (a character that XML does not allow); the
//                code names the element or attribute: 20 `file`, 21 `format`, 22 `version`,
//                23 `name`, 24 `author`; 40-44 `base` (start, serial, model, name, end); 50-69
//                `ch` (start, serial, model, name, num, time_diff, std_bias, dst_bias, time_zone,
//                type, unix_time, data_id, interval, count, data, upper_limit, lower_limit,
//                scale_expr, record_prop, end), 70-73 the tagged `name` (start, tag, text, end);
//                100-102 `group` (start, name, end)
//   1030         the document cannot be ended
//   1031         the document cannot be written to the file or stream, or the file not renamed
//   10000 + n    device data rejected; n names the check
//   30000        KS4Lm or KS400N model code not supported
//   -1           memory ran out
//   -2           any other unexpected failure inside the library
// No exception leaves a function of this library. Calls on different threads are independent;
// VnFlSetOEM sets a process-wide flag that the caller sets before writing.

#include "IVnFlBase.h"
#include "IVnFlKS400N.h"
#include "IVnFlKS4Lm.h"
#include "IVnFlKS4hxUSB.h"
#include "IVnFlKS6.h"
#include "IVnFlRemote.h"
#include "IVnFlRemoteMKS846USB.h"
#include "IVnFlRemoteMKS849USB.h"
#include "IVnFlTime.h"
#include "VnOStream.h"

#include <QString>

// The library is built with hidden visibility; these eleven functions are all it exports.
#define VNFL_API __attribute__((visibility("default")))

// One remote unit. Null arguments: path 11, time 12, base 13, remote 14, encoding 15. Version
// "1.21" when the first channel is CO2 (type 66), "1.26" for the decibel variant, else "1.20".
VNFL_API int VnFlCreateKmxRecordedData(const QString& path, const IVnFlTime* time, const IVnFlBase* base,
                                       const IVnFlRemote* remote, const QString& encoding);

// Two remote units of one device (models 96 and 98). Null arguments: path 11, time 12, base 13,
// encoding 16; with one unit null this is VnFlCreateKmxRecordedData with the other (14 for two).
// A first unit of another model gives 30; a first unit whose settings block is too short to hold
// the serial (under 40 bytes) gives 10000 + 3 (empty), 10000 + 4 (null) or 10000 + 6 (short).
VNFL_API int VnFlCreateKmxRecordedData2RemoteUnits(const QString& path, const IVnFlTime* time,
                                                   const IVnFlBase* base, const IVnFlRemote* first,
                                                   const IVnFlRemote* second, const QString& encoding);

// Null arguments: path 11, time 12, device 13, encoding 14.
VNFL_API int VnFlCreateKmxRecordedDataMKS846USB(const QString& path, const IVnFlTime* time,
                                                const IVnFlRemoteMKS846USB* device, const QString& encoding);
VNFL_API int VnFlCreateKmxRecordedDataMKS849USB(const QString& path, const IVnFlTime* time,
                                                const IVnFlRemoteMKS849USB* device, const QString& encoding);

// Null arguments: path 11, time 12, device 13, encoding 14. A serial whose model code is not 56-59
// gives 30000 and writes nothing.
VNFL_API int VnFlCreateKmxRecordedDataKS400N(const QString& path, const IVnFlTime* time, const IVnFlKS400N* device,
                                             const QString& encoding);

// Path form. Null arguments: path 11, time 12, device 13, encoding 14. A serial whose model code
// is not 9-14 gives 30 and writes nothing.
VNFL_API int VnFlCreateKmxRecordedDataKS4hxUSB(const QString& path, const IVnFlTime* time, const IVnFlKS4hxUSB* device,
                                               const QString& encoding);

// Stream forms. Null arguments: stream object 11, time 12, device 13.
VNFL_API int VnFlCreateKmxRecordedDataKS6(VnOStream* stream, const IVnFlTime* time, const IVnFlKS6* device);
VNFL_API int VnFlCreateKmxRecordedDataKS4Lm(VnOStream* stream, const IVnFlTime* time, const IVnFlKS4Lm* device);

// Stream form. Null arguments: stream object 11, its GetStream() 12, time 13, device 14. A serial
// whose model code is not 9-14 or 26-31 gives 30 and writes nothing.
VNFL_API int VnFlCreateKmxRecordedDataKS4hxUSB(VnOStream* stream, const IVnFlTime* time, const IVnFlKS4hxUSB* device);

// Unix time of the last sample of a KS4hx logger with a 128-byte settings block, from the
// reference time (Unix seconds, usually now). Results: 0 with *result set; 11 device null,
// 12 GetSettings() null, 13 settings size not 128, 14 result null, 30 model code not 29-31
// (*result untouched on every failure).
VNFL_API int VnFlCalcLastDataUnixtime(unsigned int referenceTime, const IVnFlKS4hxUSB* device, unsigned int* result);

// Selects the model-name column of every later document: 1 the alternative names, any other value
// the standard names. Returns 0 (-1 when memory ran out).
VNFL_API int VnFlSetOEM(int code);
