#include "run/block_pass.h"

#include "convert/group_numbers.h"
#include "dxf/record.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/quoted_text.h"
#include "output/block_file.h"
#include "output/block_file_name.h"
#include "output/layer_use.h"
#include "output/output_context.h"
#include "output/pov_identifier.h"
#include "output/pov_string.h"
#include "output/texture_library.h"
#include "run/entity_dispatch.h"
#include "view/view_scene_builder.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace vellomar {
namespace {

// Anonymous blocks that INSERTs refer to; the other "*" blocks are pictures AutoCAD draws itself.
bool getsFile(std::string_view name) { return !name.starts_with('*') || name.starts_with("*U"); }

// Record types that cannot stand inside a block definition: the block's ENDBLK is missing.
bool endsUnterminatedBlock(std::string_view type) {
    return type == "BLOCK" || type == "ENDSEC" || type == "SECTION" || type == "EOF";
}

// How a block file names the texture library. POV-Ray runs in the scene's folder, where the scene
// includes the library by its name; the block files of the full output do the same, which holds
// in any folder. The basic output names it by its absolute path, unless POV-Ray could not open
// that path as written (a backslash, a quote, or other than ASCII in a folder's name).
std::string libraryInclude(const SceneFiles& files, bool basicOutput) {
    const std::string name = getFilePart(files.library());
    if (!basicOutput) return name;
    std::error_code error;
    std::string absolute = std::filesystem::absolute(files.library(), error).string();
    bool asWritten = !error && povrayOpensFileName(absolute) && absolute.find_first_of("\\\"") == absolute.npos;
    return asWritten ? absolute : name;
}

class BlockPass {
public:
    BlockPass(OutputContext& ctx, LayerUse& layers)
        : ctx_(ctx), layers_(layers), libraryInclude_(libraryInclude(ctx.files, ctx.options.basicOutput)),
          folder_(ctx.files.blockFolder()) {}

    BlockDeclarations run() {
        ctx_.state.blockNames.clear();
        if (!findBlocks()) return std::move(declared_);
        for (;;) {
            const Record& record = ctx_.records.next();
            if (record.type() == "ENDSEC") break;
            checkStillInBlocks(record);
            if (record.type() != "BLOCK") continue;
            const InputPlace place = record.place();
            try {
                handleBlock(std::string(record.value(2)), basePoint(record));
            } catch (ConversionError& error) {
                if (error.kind() != ErrorKind::FileError) error.locate("BLOCK", place);
                throw;
            }
        }
        return std::move(declared_);
    }

private:
    // Reads on to the BLOCKS section, unless the input already stands in it; false when the
    // ENTITIES section comes first (a drawing without blocks).
    bool findBlocks() {
        for (;;) {
            const std::string& section = ctx_.records.section();
            if (section == "BLOCKS") return true;
            if (section == "ENTITIES") return false;
            ctx_.records.next();
        }
    }

    // A section that begins before this one has ended: the BLOCKS section has no ENDSEC.
    void checkStillInBlocks(const Record& record) {
        if (ctx_.records.section() == "BLOCKS") return;
        ConversionError error(ErrorKind::InputPastEnd, "the BLOCKS section has no ENDSEC: section " +
                                                           ctx_.records.section() + " begins inside it");
        error.locate("", record.place());
        throw error;
    }

    // The point of the block that a reference puts at its insertion point.
    static Vec3 basePoint(const Record& block) {
        return {coordinateDouble(10, block.value(10)), coordinateDouble(20, block.value(20)),
                coordinateDouble(30, block.value(30))};
    }

    void handleBlock(const std::string& name, const Vec3& base) {
        if (!getsFile(name)) {
            skipBlock(name);
            return;
        }
        // POV-Ray has one name space: a block declared under a layer's name would replace its texture.
        std::string identifier = layers_.declares(name) ? secondPovIdentifier(name) : povIdentifier(name);
        std::string file = blockFileName(name, ctx_.files);
        auto [taken, fresh] = files_.emplace(file, name);
        if (!fresh) {
            std::string detail = taken->second == name
                                     ? "block " + quotedText(name) + " is defined twice"
                                     : "blocks " + quotedText(taken->second) + " and " + quotedText(name) +
                                           " would both be written to " + file;
            throw ConversionError(ErrorKind::BadInput, detail);
        }
        ctx_.state.blockNames.push_back(name);
        if (ctx_.options.newBlockFiles) {
            BlockContent content = writeBlock(name, identifier, folder_ + file, base);
            declared_.add(name, identifier);
            declared_.setContent(name, content);
        } else {
            requireKeptBlockFile(name, folder_ + file);
            skipBlock(name);
            declared_.add(name, identifier);
        }
    }

    const Record& nextRecord(const std::string& name) {
        const Record& record = ctx_.records.next();
        if (endsUnterminatedBlock(record.type())) {
            ConversionError error(ErrorKind::InputPastEnd, "block " + quotedText(name) + " has no ENDBLK");
            error.locate(record.type(), record.place());
            throw error;
        }
        return record;
    }

    void skipBlock(const std::string& name) {
        while (nextRecord(name).type() != "ENDBLK") {
        }
    }

    // The scene and the references include the file of a block that is kept.
    static void requireKeptBlockFile(const std::string& name, const std::string& path) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return;
        throw ConversionError(ErrorKind::BadInput, "the block file " + path + " of block " + quotedText(name) +
                                                       " is to be kept but does not exist: let the conversion write "
                                                       "new block files");
    }

    BlockContent writeBlock(const std::string& name, const std::string& identifier, const std::string& path,
                            const Vec3& base) {
        // The block file includes the library: a library to keep must be there.
        if (!ctx_.options.newTextureFile && !libraryChecked_) {
            requireKeptLibrary(ctx_.files.library());
            libraryChecked_ = true;
        }
        if (!folderMade_) {
            ctx_.outputs.makeFolder(folder_);
            folderMade_ = true;
        }
        BlockFile block(ctx_.outputs, path, libraryInclude_, identifier, base);
        if (ctx_.view) ctx_.view->beginBlock(name, base);
        for (const Record* record = &nextRecord(name); record->type() != "ENDBLK"; record = &nextRecord(name)) {
            entities_.convert(*record, block.out(), EntityScope::Block);
            ctx_.reporter.processEvents();
        }
        entities_.finish(block.out());
        block.close();
        if (ctx_.view) ctx_.view->endBlock();
        // The block is declared with its base point at the origin.
        BlockContent content = entities_.takeContent();
        Extents shifted;
        shifted.add(content.extents, Affine::translation(-base));
        content.extents = shifted;
        Extents wires;
        wires.add(content.wireExtents, Affine::translation(-base));
        content.wireExtents = wires;
        return content;
    }

    OutputContext& ctx_;
    LayerUse& layers_;
    std::string libraryInclude_;
    std::string folder_;
    BlockDeclarations declared_;
    EntityDispatch entities_{ctx_, declared_, layers_};
    std::map<std::string, std::string> files_; // file name -> block name, in this run
    bool libraryChecked_ = false;
    bool folderMade_ = false;
};

} // namespace

BlockDeclarations writeBlockFiles(OutputContext& ctx, LayerUse& layers) { return BlockPass(ctx, layers).run(); }

} // namespace vellomar
