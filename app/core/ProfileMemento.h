#pragma once

#include <QString>

#include <memory>

class Memento;

// A memento kept in one binary value of the application's profile as gzip-compressed UTF-8 XML
// (the saved legend state).
struct ProfileMementoValue {
    QString section;  // "Settings\LayoutInfo\Legend" style
    QString name;
    std::shared_ptr<Memento> memento;
};

// Stores the memento's XML, compressed, as the binary value; nothing when there is no memento or
// a step fails (the stored value stays as it was).
void CompressXmlUtf8(const ProfileMementoValue& value);

// Reads the binary value, expands and parses it and replaces the memento with the one of the
// kind its top element names. A missing or empty value, one that does not expand or parse, or an
// element no memento kind reads leaves the memento as it was.
void ExpandXmlUtf8(ProfileMementoValue& value);
