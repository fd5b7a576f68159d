/*
 * Passes built text to the file, counting its bytes before emptying it.
 */
#include "foundation/text_sink.h"

#include "foundation/output_file.h"

namespace vellomar {

void TextSink::write(std::string& text) {
    file_.write(text);
    written_ += text.size();
    text.clear();
}

} // namespace vellomar
