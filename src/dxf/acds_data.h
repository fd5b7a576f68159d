#pragma once

#include "dxf/record_reader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vellomar {

// The ACDSDATA section of a drawing from R2013 on, where the ACIS data (SAB) of its solids,
// regions and surfaces stands, each in an ACDSRECORD that names the entity by its handle. The
// section comes after the entities, so a second reader of the same file reads it: it is looked
// for once, backwards from the file's end, when the first entity asks for its data, and read
// forward as the entities ask. Entities ask in the order of the section's records, so mostly
// nothing is held but where the second reader stands; the places of records passed over for a
// later entity are kept (16 bytes each), and a record asked for before the reader's place is
// read again from there.
class AcdsData {
public:
    explicit AcdsData(const RecordReader& drawing) : drawing_(drawing) {}

    // The SAB bytes of the entity with this handle; false when the drawing has no record for it
    // or its section cannot be reached (a drawing read from a pipe) or read (a damaged one).
    bool find(std::string_view handle, std::string& bytes);
    // The drawing is read from a pipe: its section cannot be reached.
    bool unreachable() const { return !drawing_.file().seekable(); }

private:
    bool findIn(std::string_view handle, std::string& bytes);
    bool locate();
    void startAt(uint64_t offset);
    static void takeBytes(const Record& record, std::string& bytes);

    const RecordReader& drawing_;
    std::unique_ptr<RecordReader> reader_;
    uint64_t readerStart_ = 0; // where the reader started in the drawing
    bool located_ = false, absent_ = false, readToEnd_ = false;
    std::unordered_map<uint64_t, uint64_t> passed_; // handle -> place of its record
};

} // namespace vellomar
