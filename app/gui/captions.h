/*
 * Holds the texts of the main window, its menus and dialogs, and the preview window in one place.
 * The constants are inline, so all sources that include them share one object for each text. Alt
 * keys must stay distinct within a window or an open menu, because Qt does not trigger an entry
 * directly when two share a letter.
 */
#pragma once

#include <QString>

namespace vellomar::gui {

// The texts the window shows.
inline const QString kProgramTitle = QStringLiteral("Vellomar");
inline const QString kCompletedCaption = QStringLiteral("Quorrel");
// Between the drawing's name and the program's caption in the title: "house.dxf - Vellomar".
inline const QString kTitleSeparator = QStringLiteral(" - ");

// Captions with their Alt keys: "&" stands before the underlined letter.
inline const QString kTexturesCaption = QStringLiteral("&Indicate textures by layers");
// The key is T, not C, which belongs to kConvertCaption.
inline const QString kNewTextureFileCaption = QStringLiteral("Create new &texture file");
inline const QString kNewBlockFilesCaption = QStringLiteral("Create new &block files");
inline const QString kBlockOnlyCaption = QStringLiteral("Create block file &only");
inline const QString kSelectCaption = QStringLiteral("&Select DXF file");
inline const QString kConvertCaption = QStringLiteral("&Convert to POV");
inline const QString kOpenedStatus = QStringLiteral("Select DXF File");
inline const QString kFileChosenStatus = QStringLiteral("DXF Files selected");
inline const QString kFailedStatus = QStringLiteral("Conversion failed");

inline const QString kOpenTitle = QStringLiteral("Select DXF file to convert");
// Qt reads the patterns from the parentheses and shows the whole text to the user, so a
// translation may change the words but must keep the parentheses.
inline const QString kOpenFilter = QStringLiteral("DXF files (*.dxf)");
inline const QString kOpenDefaultExt = QStringLiteral("dxf");
inline const QString kSaveTitle = QStringLiteral("Select POV file for output");
inline const QString kSaveFilter = QStringLiteral("POV scene files (*.pov)");
inline const QString kSaveDefaultExt = QStringLiteral("pov");
inline const QString kObjectNamePrompt = QStringLiteral("Name of object:");

// A plain C string, unlike its neighbours, so it has to be converted where a QString is needed.
// The command line's help names the same default.
inline constexpr const char* kUnattendedObjectName = "defaultobject";

// The menu bar.
inline const QString kFileMenu = QStringLiteral("&File");
inline const QString kSelectAction = QStringLiteral("&Select DXF file...");
inline const QString kConvertAction = QStringLiteral("&Convert to POV...");
inline const QString kRenderAction = QStringLiteral("&Render preview");
// The key is A, because R is taken by "&Render preview" in the same menu. The ellipsis is a single
// character outside ASCII, so this source must be saved as UTF-8.
inline const QString kClusterAction = QStringLiteral("Render &animation on the cluster…");
inline const QString kOpenFolderAction = QStringLiteral("&Open output folder");
inline const QString kRecentMenu = QStringLiteral("Recent &drawings");
// Has no Alt key, as it stands for an empty list rather than a command.
inline const QString kNoRecentAction = QStringLiteral("(none yet)");
inline const QString kQuitAction = QStringLiteral("&Quit");
// The key is P because "&only" already uses O.
inline const QString kOptionsMenu = QStringLiteral("O&ptions");
inline const QString kFontMenu = QStringLiteral("Font of &text objects");
inline const QString kOtherFontAction = QStringLiteral("&Other font file...");
inline const QString kFontOpenTitle = QStringLiteral("Font of text objects");
// Two patterns in one filter are separated by a blank; ";;" would start a second filter.
inline const QString kFontFilter = QStringLiteral("TrueType fonts (*.ttf *.ttc)");
inline const QString kHelpMenu = QStringLiteral("&Help");
inline const QString kAboutAction = QStringLiteral("&About Vellomar");

// The preview window.
inline const QString kPreviewTitle = QStringLiteral("Vellomar preview");
inline const QString kCancelCaption = QStringLiteral("Cancel");
inline const QString kRenderAgainCaption = QStringLiteral("Render &again");
inline const QString kSizeCaption = QStringLiteral("Si&ze:");
inline const QString kSavePictureCaption = QStringLiteral("&Save picture...");
inline const QString kSavePictureTitle = QStringLiteral("Save the picture");
inline const QString kPictureFilter = QStringLiteral("PNG pictures (*.png)");

} // namespace vellomar::gui
