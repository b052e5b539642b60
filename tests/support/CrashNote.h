#pragma once

// What a test was doing when its process ended by a fault: a note, kept up to date by the test,
// that the sanitizers' end of the process (or, without them, a fatal signal) writes to standard
// error before their report, so that a test stepping through many cases names the case that
// ended it.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VG_CRASH_NOTE_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VG_CRASH_NOTE_SANITIZER 1
#endif
#if defined(VG_CRASH_NOTE_SANITIZER)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

class CrashNote {
public:
    // Installs the writer; the note is empty.
    CrashNote()
    {
        Text()[0] = '\0';
#if defined(VG_CRASH_NOTE_SANITIZER)
        __sanitizer_set_death_callback(&Write);
#else
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            struct sigaction action {};
            action.sa_handler = &OnSignal;
            action.sa_flags = SA_RESETHAND;
            sigaction(signal, &action, nullptr);
        }
#endif
    }
    // Removes the writer.
    ~CrashNote()
    {
#if defined(VG_CRASH_NOTE_SANITIZER)
        __sanitizer_set_death_callback(nullptr);
#else
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(signal, SIG_DFL);
#endif
    }
    CrashNote(const CrashNote&) = delete;
    CrashNote& operator=(const CrashNote&) = delete;

    // The note from now on (cut to the buffer); an empty one writes nothing.
    void Set(const QString& note)
    {
        const QByteArray bytes = note.toUtf8();
        const std::size_t length = std::min<std::size_t>(std::size_t(bytes.size()), kSize - 1);
        std::memcpy(Text(), bytes.constData(), length);
        Text()[length] = '\0';
    }

private:
    static constexpr std::size_t kSize = 1024;
    static char* Text()
    {
        static char text[kSize];
        return text;
    }
    // Only calls that are safe in a signal handler.
    static void Write()
    {
        const std::size_t length = std::strlen(Text());
        if (length == 0)
            return;
        static const char kHead[] = "\nThe process ended during: ";
        [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, kHead, sizeof kHead - 1);
        written = ::write(STDERR_FILENO, Text(), length);
        written = ::write(STDERR_FILENO, "\n", 1);
    }
    static void OnSignal(int signal)
    {
        Write();
        std::raise(signal);
    }
};

}  // namespace testsupport
