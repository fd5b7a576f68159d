#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellomar {

// The four check boxes of the window, read at the moment a step of the run needs them.
enum class RunSetting {
    LayerTextures,  // "Indicate textures by layers": objects carry their layer's surface line
    NewTextureFile, // "Create new texture file": the texture library is written
    NewBlockFiles,  // "Create new block files": the block files are written anew
    BlockFileOnly,  // "Create block file only": no scene file is written
};

// The font file of text objects unless the user names another.
inline constexpr std::string_view kDefaultFontFile = "c:\\windows\\fonts\\arial.ttf";

// Everything the conversion run asks of its front end (the window or the command line).
class Host {
public:
    virtual ~Host() = default;

    // Shows a status text; the front end may repaint and process pending events here.
    virtual void showStatus(std::string_view message) = 0;
    // Lets the front end process pending events without a new status text.
    virtual void processEvents() = 0;
    // How far the reader has come through the drawing, now and then during a run.
    virtual void showProgress(uint64_t /*bytesRead*/, uint64_t /*totalBytes*/) {}
    // A note the user should see that does not end the run (a statement left out, say).
    virtual void warn(std::string_view message) = 0;

    virtual bool runSetting(RunSetting setting) = 0;
    virtual std::string fontFile() { return std::string(kDefaultFontFile); }

    // The scene file to write, proposed from the drawing's name; nullopt when the user cancels.
    virtual std::optional<std::string> askOutputPath(std::string_view proposedName) = 0;
    // The object name, with a default answer; empty text (or a cancel) ends the run.
    virtual std::string askObjectName(std::string_view defaultName) = 0;
};

} // namespace vellomar
