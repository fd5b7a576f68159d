#pragma once

#include "dxf/dxf_file.h"
#include "dxf/item_reader.h"
#include "dxf/record_source.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vellomar {

// A drawing opened for reading, its form told by its first bytes: binary DXF begins with its
// sentinel, anything else is read as ASCII DXF. A file that is no DXF at all (empty, UTF-16, with
// lines ended by CR alone, a damaged binary one) is refused when it is opened, saying what it is.
// Reading on past the EOF item of a drawing that had no ENTITIES section is a BadInput error that
// says so. The proxy graphics of entities are hidden from the readers (proxy_graphics.h).
class RecordReader : public RecordSource {
public:
    explicit RecordReader(std::string path);
    // A drawing held in memory, named `name` in messages.
    RecordReader(std::string name, std::string text);
    // The same drawing read anew from byte `offset` on, where an item begins: a second reader
    // for a section further on (its items' places count from there). The drawing must be
    // seekable.
    RecordReader(const RecordReader& drawing, uint64_t offset);

    const Record& next() override;
    const std::string& section() const override { return section_; }

    uint64_t bytesRead() const { return items_->bytesRead(); }
    uint64_t totalBytes() const { return file_.size(); }
    const std::string& path() const { return file_.path(); }
    const DxfFile& file() const { return file_; }
    bool binary() const { return binary_; }
    // How many bytes before the drawing's own a reader started at an offset counts (the
    // sentinel it reads first in a binary drawing).
    uint64_t leadingBytes() const { return leading_; }

private:
    void open();

    DxfFile file_;
    std::unique_ptr<ItemReader> items_;
    Record record_;
    std::string section_;
    bool entitiesSeen_ = false;
    bool inEntities_ = false; // in the ENTITIES or BLOCKS section, whose entities may carry proxy graphics
    bool endRead_ = false; // the EOF item
    bool binary_ = false;
    uint64_t leading_ = 0;
};

} // namespace vellomar
