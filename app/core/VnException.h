#pragma once

#include <QString>

// The base of the application's own exceptions.
class VnException {
public:
    virtual ~VnException() = default;
};

// A failure the application cannot go on from, by its code (999: the load dialog could not be
// made).
class VnSeriousError : public VnException {
public:
    explicit VnSeriousError(int code) : code(code) {}

    int code;
    int second = 0;
    QString message;
};
