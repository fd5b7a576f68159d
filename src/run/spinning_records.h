#pragma once

#include "dxf/record_reader.h"
#include "foundation/reporter.h"

#include "foundation/errors.h"

#include <array>
#include <string_view>

namespace vellomar {

[[noreturn]] inline void throwStopped() {
    throw ConversionError(ErrorKind::Interrupted, "the conversion was stopped before it ended: no file was changed");
}

// The drawing's records as the run reads them: every record turns the status line's spinner, and
// every 256th tells the front end how far the reader has come.
class SpinningRecords : public RecordSource {
public:
    SpinningRecords(RecordReader& reader, Reporter& reporter, int& spinnerPhase)
        : reader_(reader), reporter_(reporter), spinnerPhase_(spinnerPhase) {}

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
        return reader_.next();
    }
    const std::string& section() const override { return reader_.section(); }

private:
    RecordReader& reader_;
    Reporter& reporter_;
    int& spinnerPhase_;
    unsigned long recordsRead_ = 0;
};

} // namespace vellomar
