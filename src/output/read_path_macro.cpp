/*
 * Supplies the ReadPath macro as one fixed text, the same for every scene.
 */
#include "output/read_path_macro.h"

namespace vellomar {

std::string buildReadPathMacro() {
    // The loop reads records until the frame number read equals the wanted one, so frame 3 takes
    // three reads and keeps the third point. This relies on the numbering that writePathFile
    // gives, 1 upwards without gaps; max(frame_number, 1) turns frame 0 into 1.
    return "#macro ReadPath (strType,strThisFile)\n"
           "       #local strFileName = concat(strThisFile, strType, \".path\")\n"
           "       #local intCFrame = max(frame_number, 1);\n"
           "       #local intFrame = 0;\n"
           "       #fopen F1 strFileName read\n"
           "       #while (intCFrame != intFrame)\n"
           "               #read(F1, intFrame, vecPath)\n"
           "       #end\n"
           "        #switch (asc(strType))\n"
           "                #case (asc(\"c\"))\n"
           "                        location vecPath\n"
           "                        #break\n"
           "                #case (asc(\"s\"))\n"
           "                        sky vecPath\n"
           "                        #break\n"
           "                #case (asc(\"t\"))\n"
           "                        look_at vecPath\n"
           "                        #break\n"
           "        #end\n"
           "        #fclose F1\n"
           "#end\n";
}

} // namespace vellomar
