#pragma once

#include "convert/text_encoding.h"
#include "dxf/record_reader.h"
#include "foundation/errors.h"
#include "foundation/reporter.h"

#include <array>
#include <string_view>

namespace vellomar {

[[noreturn]] inline void throwStopped() {
    throw ConversionError(ErrorKind::Interrupted, "the conversion was stopped before it ended: no file was changed");
}

// The drawing's records as the run reads them: every record turns the status line's spinner, and
// every 256th tells the front end how far the reader has come. The header tells how the drawing's
// texts are written (`encoding`), before any text is converted.
class SpinningRecords : public RecordSource {
public:
    SpinningRecords(RecordReader& reader, Reporter& reporter, int& spinnerPhase, TextEncoding& encoding)
        : reader_(reader), reporter_(reporter), spinnerPhase_(spinnerPhase), encoding_(encoding) {}

    const Record& next() override {
        static constexpr std::array<std::string_view, 4> kSpinner = {"Parsing Entity -", "Parsing Entity \\",
                                                                     "Parsing Entity |", "Parsing Entity /"};
        spinnerPhase_ += 1;
        reporter_.showStatus(kSpinner[static_cast<size_t>(spinnerPhase_ - 1) & 3]);
        if (spinnerPhase_ >= 4) spinnerPhase_ = 0;
        if ((++recordsRead_ & 255) == 0) {
            reporter_.showProgress(reader_.bytesRead(), reader_.totalBytes());
            if (reporter_.stopRequested()) throwStopped();
        }
        const Record& record = reader_.next();
        if (record.type() == "SECTION" && record.value(2) == "HEADER") readHeader(record);
        return record;
    }
    const std::string& section() const override { return reader_.section(); }

private:
    void readHeader(const Record& header) {
        std::string_view version, codePage;
        for (size_t i = 0; i + 1 < header.size(); ++i) {
            if (header[i].code != 9) continue;
            if (header[i].value == "$ACADVER") version = header[i + 1].value;
            else if (header[i].value == "$DWGCODEPAGE") codePage = header[i + 1].value;
        }
        encoding_ = readTextEncoding(version, codePage);
    }

    RecordReader& reader_;
    Reporter& reporter_;
    int& spinnerPhase_;
    TextEncoding& encoding_;
    unsigned long recordsRead_ = 0;
};

} // namespace vellomar
