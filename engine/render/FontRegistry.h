#pragma once

#include <map>
#include <string>

namespace engine {

/// One face of a font file (collections such as ".ttc" hold several).
struct FontFace {
    std::string file; ///< empty when no usable font is found
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

/// Maps the font names the game uses to font faces, so Chinese text always finds glyphs:
/// "STKaiti" → a Kai-style face, every other name ("Arial", "Marker Felt", the default font) →
/// the default family, a CJK sans face unless the game chooses another. A family without a face
/// falls back to the sans face.
///
/// The faces come from fontconfig (the installed fonts) where the build has it, or from a font
/// folder: the one the host names, else "fonts" among the resources. A folder holds each
/// family's face as the file folderFileOf() names, so a folder filled with the files the
/// desktop's fontconfig picks draws the same pixels.
class FontRegistry {
public:
    static FontRegistry& instance();
    FontRegistry() = default;
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    /// The face for the name, looked up once per family.
    const FontFace& fontFaceFor(const std::string& fontName);
    /// The family every name but "STKaiti" draws with, for text set from then on.
    void setDefaultFamily(const std::string& family) { m_defaultFamily = family; }
    /// Faces from files in this folder from then on, fontconfig never asked; empty goes back to
    /// the build's default (fontconfig, or "fonts" among the resources without it).
    void setFontFolder(std::string folder);
    /// Keeps the installed faces found in this file from then on and takes them from it while
    /// their files exist, so that a start need not read fontconfig's set-up (some fifty files and
    /// hundreds of system calls) to find the faces it found last time. A face whose file is gone
    /// is looked up again, and a file that does not read as faces is ignored and rewritten.
    void keepInstalledFacesIn(std::string cacheFile);
    /// Starts reading the installed fonts' set-up on a thread, so that the first text waits for
    /// less of it or none; nothing where the faces come from a folder, the build has no
    /// fontconfig, or every face kept (those the last run asked for) is still there. Without it, the first
    /// lookup that needs the set-up reads it itself.
    void prepareInstalledFonts();
    /// A kept face may be stale while its file is still there: fontconfig would now give another
    /// (a face installed since, a changed configuration). This looks the kept families up
    /// through fontconfig (reading its set-up if it is not read) and rewrites the file where an
    /// answer changed, for the next start; faces already handed out stay as they are.
    void checkKeptFaces();
    /// The families the engine knows by name: the Kai face and the sans face.
    static const char* kaiFamily();
    static const char* sansFamily();
    /// The file of the family's face in a font folder (its first face), empty for an unknown family.
    static std::string folderFileOf(const std::string& family);
    /// True when this build can ask fontconfig.
    static bool hasFontconfig();

private:
    FontFace matchFace(const std::string& family);
    FontFace faceInFolder(const std::string& family) const;
    /// The kept installed face of the family while its file exists, else none.
    FontFace keptFace(const std::string& family) const;
    void keepFace(const std::string& family, const FontFace& face);
    void writeKeptFaces();
    const FontFace& faceOfFamily(const std::string& family);

    std::string m_folder;
    std::map<std::string, FontFace> m_faces; ///< by family, for the current folder
    std::string m_defaultFamily = sansFamily();
    std::string m_cacheFile;
    std::map<std::string, FontFace> m_kept; ///< installed faces by family, as in m_cacheFile
};

} // namespace engine
