#pragma once

#include <QString>

struct XmlElement;

namespace VnGraphFileLib {

// A reader of one element of an XML schema: it accepts at most one element, of its own name
// (exact, case-sensitive), and keeps what it needs of it. Later elements of the same name are
// refused, so the first one counts.
class SrElementLoadOnce
{
public:
    explicit SrElementLoadOnce(const QString& name) : name_(name) {}
    virtual ~SrElementLoadOnce() = default;

    SrElementLoadOnce(const SrElementLoadOnce&) = delete;
    SrElementLoadOnce& operator=(const SrElementLoadOnce&) = delete;

    // False when an element was accepted before or when `element` has another name; otherwise
    // notes whether its text is empty, reads it (Load, which may throw) and answers true.
    bool TryLoad(const XmlElement& element);

    const QString& GetName() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    // Whether the accepted element had no text; true until one is accepted.
    bool IsEmpty() const { return empty_; }

protected:
    virtual void Load(const XmlElement& element) = 0;

private:
    QString name_;
    bool loaded_ = false;
    bool empty_ = true;
};

// Keeps the element's text.
class SrElementLoadStr : public SrElementLoadOnce
{
public:
    using SrElementLoadOnce::SrElementLoadOnce;

    QString value;

protected:
    void Load(const XmlElement& element) override;
};

// Keeps the element's text read as C _wtoi (optional sign, decimal digits up to the first
// other character; no digits give 0).
class SrElementLoadInt : public SrElementLoadOnce
{
public:
    using SrElementLoadOnce::SrElementLoadOnce;

    int value = 0;

protected:
    void Load(const XmlElement& element) override;
};

} // namespace VnGraphFileLib
