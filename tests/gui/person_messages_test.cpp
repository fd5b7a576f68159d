/*
 * Checks the texts that turn an error of the conversion core into words for the person at the
 * window. An error and the drawing's path go into conversionFailureMessage, which picks its
 * wording from the kind of error, its text and, where known, its place in the drawing;
 * writtenFilesNote adds what a failed run left on disk. Both are called directly and their strings
 * compared, without a window or files.
 */
#include "person_messages.h"

#include "foundation/errors.h"

#include <QTest>

#include <stdexcept>

using namespace vellomar;
using namespace vellomar::gui;

// The expected texts depend on the exact wording of the core's errors. A core message that is
// reworded needs the same change in the function that recognises it and in the table here.
class PersonMessagesTest : public QObject {
    Q_OBJECT

private slots:
    // The core's technical errors, as the window words them.
    void conversionFailures() {
        // Two rules run through the table. The drawing is named without its folder, "/d/house.dxf"
        // as "house.dxf", while a problem with an output file names the folder to change:
        // "/x/y/house.pov" gives "/x/y". Different system errors with the same remedy share one
        // text, as "Permission denied" and "Read-only file system" do.
        const struct {
            ConversionError error;
            const char* expected;
        } cases[] = {
            {ConversionError(ErrorKind::BadInput, "line 12 of /d/house.dxf holds a NUL byte, which no ASCII DXF file has, "
                                                  "and the file does not begin as a binary DXF file does: it is no DXF "
                                                  "file, or a damaged one"),
             "house.dxf is not a DXF drawing, or a damaged one: it holds binary data, yet does not begin as a binary DXF "
             "drawing does"},
            {ConversionError(ErrorKind::BadInput,
                             "/d/house.dxf is a UTF-16 text file; save the drawing as ASCII DXF and convert that"),
             "house.dxf is a UTF-16 text file; save the drawing as ASCII DXF and convert that"},
            {ConversionError(ErrorKind::BadInput, "/d/house.dxf has no ENTITIES section: there is nothing to convert"),
             "house.dxf has no ENTITIES section: there is nothing to convert"},
            {ConversionError(ErrorKind::BadInput, "/d/house.dxf is not a DXF file: it begins neither with a group code, as "
                                                  "an ASCII DXF file does, nor as a binary DXF file does"),
             "house.dxf is not a DXF drawing: it does not begin as a DXF drawing does"},
            {ConversionError(ErrorKind::FileError, "cannot write /x/house.inc: File too large"),
             "The file /x/house.inc grew larger than this computer lets a program write (its file size limit, ulimit -f): "
             "raise the limit and convert again."},
            {ConversionError(ErrorKind::FileError, "cannot create /x/house.pov: Permission denied"),
             "The folder /x is read-only: choose another folder for the scene"},
            {ConversionError(ErrorKind::FileError, "cannot rename /x/house.inc: Read-only file system"),
             "The folder /x is read-only: choose another folder for the scene"},
            {ConversionError(ErrorKind::FileError, "cannot create /x/y/house.pov: No such file or directory"),
             "The folder /x/y does not exist: choose another folder for the scene"},
            // The run names the folder it cannot write the scene's files into.
            {ConversionError(ErrorKind::FileError, "the folder /x/y does not exist"),
             "The folder /x/y does not exist: choose another folder for the scene"},
            {ConversionError(ErrorKind::FileError, "cannot write into the folder /x: Permission denied"),
             "The folder /x is read-only: choose another folder for the scene"},
            {ConversionError(ErrorKind::FileError, "cannot write /x/house.inc: No space left on device"),
             "The disk that holds /x is full: make room there or choose another folder for the scene."},
            {ConversionError(ErrorKind::FileError, "cannot open /d/house.dxf: No such file or directory"),
             "house.dxf cannot be read: No such file or directory."},
            {ConversionError(ErrorKind::InputPastEnd, "the drawing ends inside a record"),
             "house.dxf ends before the drawing does: the file is cut short or damaged.\n\nDetails: Input past end of "
             "file: the drawing ends inside a record"},
        };
        // QCOMPARE leaves the function at the first mismatch, so the later cases and the checks
        // below do not run until that one is mended.
        for (const auto& c : cases) QCOMPARE(conversionFailureMessage(c.error, "/d/house.dxf"), QString(c.expected));

        ConversionError located(ErrorKind::Overflow, "\"99999\" is outside -32768..32767");
        located.locate("POLYLINE", 40);
        QCOMPARE(conversionFailureMessage(located, "/d/house.dxf"),
                 QString("house.dxf holds something that Vellomar cannot convert at line 40 of the file (in a POLYLINE "
                         "entity). The drawing may be damaged, or written in a form that Vellomar does not know.\n\n"
                         "Details: Overflow: \"99999\" is outside -32768..32767 (POLYLINE at DXF line 40)"));
        ConversionError inBinary(ErrorKind::TypeMismatch, "\"x\" is not a number");
        inBinary.locate("3DFACE", InputPlace::byte(1234));
        // The opening sentence is enough here, since the rest of the wording is compared in full
        // for the located error above.
        QVERIFY(conversionFailureMessage(inBinary, "/d/house.dxf")
                    .startsWith("house.dxf holds something that Vellomar cannot convert at byte 1234 of the file (in a "
                                "3DFACE entity)."));
        // An exception that is not a ConversionError has neither kind nor place, so its text is
        // passed on behind the name of the drawing.
        QCOMPARE(conversionFailureMessage(std::runtime_error("out of memory"), "/d/house.dxf"),
                 QString("The conversion of house.dxf stopped: out of memory"));
    }

    void filesWrittenBeforeTheError() {
        // No files give an empty string, so a caller can append the note without a test of its
        // own.
        QCOMPARE(writtenFilesNote({}), QString());
        // Files the run wrote are listed in the order given, joined by commas.
        QCOMPARE(writtenFilesNote({"houseT.inc", "TREE.inc"}),
                 QString("Files written before the error stay as they are: houseT.inc, TREE.inc."));
        // A name ending in .bak is an earlier file kept aside and not new output, so it gets a
        // sentence of its own.
        QCOMPARE(writtenFilesNote({"house.pov.bak"}),
                 QString("The earlier versions of replaced files are kept as house.pov.bak."));
    }
};

// The functions under test just build strings, so this main creates no application object and
// needs no display.
QTEST_APPLESS_MAIN(PersonMessagesTest)
#include "person_messages_test.moc"
