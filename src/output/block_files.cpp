#include "output/block_files.h"

#include "convert/pov_identifier.h"
#include "convert/pov_string.h"
#include "dxf/group_value.h"
#include "dxf/param_list.h"
#include "output/block_file_name.h"
#include "output/layer_use.h"
#include "output/object_writer.h"
#include "shell/backup.h"
#include "shell/errors.h"
#include "shell/indent.h"
#include "shell/output_file.h"
#include "shell/paths.h"
#include "shell/run_context.h"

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

// The block files name the library by its absolute path: a relative output path ("out/house.pov")
// would name it relative to a folder other than the scene's, from which POV-Ray runs.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

class BlockPass {
public:
    BlockPass(RunContext& ctx, LayerUse& layers)
        : ctx_(ctx), input_(ctx.reader.input()), layers_(layers),
          libraryPath_(absolutePath(withoutExtension(ctx.outputPath) + "T.inc")),
          folder_(getFolderPart(withoutExtension(ctx.outputPath) + "T.inc")) {}

    BlockDeclarations run() {
        ctx_.state.blockNames.clear();
        if (!findBlocks()) return std::move(declared_);
        for (;;) {
            std::string_view line = input_.readLine();
            if (line == "ENDSEC") break;
            checkStillInBlocks();
            if (line != "  2") continue;
            std::string name(input_.readLine());
            checkStillInBlocks();
            handleBlock(name);
        }
        return std::move(declared_);
    }

private:
    // Reads on to the BLOCKS section, unless the input already stands in it; false when the
    // ENTITIES section comes first (a drawing without blocks).
    bool findBlocks() {
        for (;;) {
            const std::string& section = input_.currentSection();
            if (section == "BLOCKS") return true;
            if (section == "ENTITIES") return false;
            input_.readLine();
        }
    }

    // A section that begins before this one has ended: the BLOCKS section has no ENDSEC.
    void checkStillInBlocks() {
        if (input_.currentSection() == "BLOCKS") return;
        ConversionError error(ErrorKind::InputPastEnd,
                              "the BLOCKS section has no ENDSEC: section " + input_.currentSection() + " begins inside it");
        error.locate("", input_.lineNumber());
        throw error;
    }

    void handleBlock(const std::string& name) {
        if (!getsFile(name)) {
            skipBlock(name);
            return;
        }
        // POV-Ray has one name space: a block declared under a layer's name would replace its texture.
        std::string identifier = layers_.declares(name) ? secondPovIdentifier(name) : povIdentifier(name);
        std::string file = blockFileName(name);
        auto [taken, fresh] = files_.emplace(file, name);
        if (!fresh) {
            std::string detail = taken->second == name
                                     ? "block " + quotedName(name) + " is defined twice"
                                     : "blocks " + quotedName(taken->second) + " and " + quotedName(name) +
                                           " would both be written to " + file;
            throw ConversionError(ErrorKind::BadInput, detail);
        }
        ctx_.state.blockNames.push_back(name);
        if (ctx_.host.runSetting(RunSetting::NewBlockFiles)) writeBlock(name, identifier, folder_ + file);
        else skipBlock(name);
        declared_.add(name, identifier);
    }

    std::string_view nextRecord(const std::string& name) {
        std::string_view record = ctx_.reader.readEntity();
        std::string_view type = getGroupValue("0", record);
        if (endsUnterminatedBlock(type)) {
            ConversionError error(ErrorKind::InputPastEnd, "block " + quotedName(name) + " has no ENDBLK");
            error.locate(type, ctx_.reader.recordLine());
            throw error;
        }
        return record;
    }

    void skipBlock(const std::string& name) {
        while (getGroupValue("0", nextRecord(name)) != "ENDBLK") {
        }
    }

    void writeBlock(const std::string& name, const std::string& identifier, const std::string& path) {
        // POV-Ray 3.7 reads include names as ASCII and cannot open a path with other characters.
        if (!warnedPath_ && std::any_of(libraryPath_.begin(), libraryPath_.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            warnedPath_ = true;
            ctx_.host.warn("the block files include the texture library as " + libraryPath_ +
                           ", a path with non-ASCII characters that POV-Ray cannot open; an ASCII folder avoids this");
        }
        backupFile(path);
        OutputFile out(path);
        out.print("#include \"" + povStringBody(libraryPath_) + "\"\n");
        out.print("#declare " + identifier + " = object { union {");
        // The first record holds the rest of the block header; its type is a group code.
        for (std::string_view record = nextRecord(name);;) {
            std::string_view type = getGroupValue("0", record);
            if (type == "ENDBLK") break;
            type_.assign(type);
            try {
                convert(record, out);
            } catch (ConversionError& error) {
                error.locate(type_, ctx_.reader.recordLine());
                throw;
            }
            record = nextRecord(name);
            ctx_.host.processEvents();
        }
        out.print(indent(1) + "}\n}\n");
        out.close();
    }

    void convert(std::string_view record, OutputFile& out) {
        if (type_ == "3DFACE") {
            objects_.writeFace(out, record);
        } else if (type_ == "INSERT") {
            objects_.writeInsert(out, record);
        } else if (type_ == "3DSOLID" || type_ == "TEXT" || type_ == "POINT") {
            // As in the entity loop, labels and points without the program's data are passed over;
            // camera and path data inside a block go to the object converter like any other list.
            if (!carriesExtendedData(record)) return;
            objects_.writeXDataObject(out, type_, record, getXDataList(record));
        }
    }

    RunContext& ctx_;
    DxfInput& input_;
    LayerUse& layers_;
    std::string libraryPath_;
    std::string folder_;
    BlockDeclarations declared_;
    ObjectWriter objects_{ctx_, declared_, layers_};
    std::map<std::string, std::string> files_; // file name -> block name, in this run
    std::string type_;
    bool warnedPath_ = false;
};

} // namespace

std::string BlockDeclarations::identifier(std::string_view name) const {
    auto found = names_.find(name);
    return found != names_.end() ? found->second : povIdentifier(name);
}

bool BlockDeclarations::admits(std::string_view insertRecord, long dxfLine, Host& host) {
    std::string_view name = getGroupValue("2", insertRecord);
    if (name.empty() || contains(name)) return true;
    std::string message = "INSERT at DXF line " + std::to_string(dxfLine) + " passed over: no block file declares " +
                          quotedName(name) + " before it";
    host.showStatus(message);
    if (warned_.emplace(name).second) host.warn(message);
    return false;
}

BlockDeclarations writeBlockFiles(RunContext& ctx, LayerUse& layers) { return BlockPass(ctx, layers).run(); }

} // namespace vellomar
