// Headers that most sources of a target parse, compiled once per target instead of once per
// source. Each Qt module's headers come in only where the target uses that module.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if __has_include(<QString>)
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#endif
#if __has_include(<QPainter>)
#include <QImage>
#include <QPainter>
#endif
#if __has_include(<QWidget>)
#include <QWidget>
#endif
