#include "engine/render/FontRegistry.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#if CINNABAR_HAS_FONTCONFIG
#include "engine/render/fontconfig/FontconfigMatcher.h"

#include <future>
#include <memory>
#include <mutex>
#endif

namespace engine {

namespace {
constexpr const char* kSansFamily = "WenQuanYi Micro Hei";
constexpr const char* kKaiFamily = "AR PL UKai CN";
// The files Debian's font packages install for the two families, which fontconfig picks on the
// desktop: a folder of these draws what the desktop draws.
constexpr const char* kSansFile = "wqy-microhei.ttc";
constexpr const char* kKaiFile = "ukai.ttc";
constexpr const char* kResourceFontFolder = "fonts/";

// The file of kept faces holds one face a line: a face with no file, or a file name that would
// break its line, is not kept.
bool fitsKeptFacesFile(const FontFace& face) {
    return !face.file.empty() && face.file.find('\n') == std::string::npos;
}

#if CINNABAR_HAS_FONTCONFIG
// fontconfig's set-up (some fifty configuration files and the font caches) takes milliseconds of
// a start, so it may be read on a thread of its own while the first page is built.
class InstalledFonts {
public:
    static InstalledFonts& instance() {
        static InstalledFonts fonts;
        return fonts;
    }
    void startSetUp() {
        std::lock_guard lock(m_mutex);
        if (!m_matcher && !m_pending.valid())
            m_pending = std::async(std::launch::async, [] { return std::make_unique<FontconfigMatcher>(); });
    }
    FontconfigMatcher& matcher() {
        std::lock_guard lock(m_mutex);
        if (!m_matcher)
            m_matcher = m_pending.valid() ? m_pending.get() : std::make_unique<FontconfigMatcher>();
        return *m_matcher;
    }

private:
    std::mutex m_mutex;
    std::future<std::unique_ptr<FontconfigMatcher>> m_pending;
    std::unique_ptr<FontconfigMatcher> m_matcher;
};
#endif
} // namespace

const char* FontRegistry::kaiFamily() { return kKaiFamily; }
const char* FontRegistry::sansFamily() { return kSansFamily; }

std::string FontRegistry::folderFileOf(const std::string& family) {
    if (family == kSansFamily) return kSansFile;
    if (family == kKaiFamily) return kKaiFile;
    return {};
}

bool FontRegistry::hasFontconfig() { return CINNABAR_HAS_FONTCONFIG; }

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

void FontRegistry::setFontFolder(std::string folder) {
    if (folder == m_folder) return;
    m_folder = std::move(folder);
    m_faces.clear();
}

const FontFace& FontRegistry::fontFaceFor(const std::string& fontName) {
    return faceOfFamily(fontName == "STKaiti" ? std::string(kKaiFamily) : m_defaultFamily);
}

void FontRegistry::keepInstalledFacesIn(std::string cacheFile) {
    m_cacheFile = std::move(cacheFile);
    m_kept.clear();
    // One face a line: family, face index and file, tab-separated.
    std::istringstream lines(FileUtils::instance().getStringFromFile(m_cacheFile));
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find('\t'), second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos || second + 1 == line.size()) continue;
        const std::string index = line.substr(first + 1, second - first - 1);
        if (index.empty() || index.size() > 4 || index.find_first_not_of("0123456789") != std::string::npos)
            continue;
        m_kept[line.substr(0, first)] = {line.substr(second + 1), std::stoi(index)};
    }
}

void FontRegistry::prepareInstalledFonts() {
#if CINNABAR_HAS_FONTCONFIG
    if (!m_folder.empty()) return;
    // The faces kept are those the last run asked for: while they are all there, this run is
    // unlikely to need fontconfig at all.
    const bool allKept = !m_kept.empty() &&
                         std::all_of(m_kept.begin(), m_kept.end(),
                                     [this](const auto& kept) { return !keptFace(kept.first).file.empty(); });
    if (!allKept) InstalledFonts::instance().startSetUp();
#endif
}

FontFace FontRegistry::keptFace(const std::string& family) const {
    auto found = m_kept.find(family);
    if (found == m_kept.end() || !FileUtils::instance().isFileExist(found->second.file)) return {};
    return found->second;
}

void FontRegistry::checkKeptFaces() {
#if CINNABAR_HAS_FONTCONFIG
    if (!m_folder.empty() || m_cacheFile.empty()) return;
    bool changed = false;
    for (auto& [family, kept] : m_kept) {
        // No answer now (no face with Chinese glyphs) leaves the kept one: it still draws.
        const FontFace found = InstalledFonts::instance().matcher().match(family.c_str());
        if (!fitsKeptFacesFile(found) || found == kept) continue;
        kept = found;
        changed = true;
    }
    if (changed) writeKeptFaces();
#endif
}

void FontRegistry::keepFace(const std::string& family, const FontFace& face) {
    if (m_cacheFile.empty() || !fitsKeptFacesFile(face)) return;
    m_kept[family] = face;
    writeKeptFaces();
}

void FontRegistry::writeKeptFaces() {
    std::string text;
    // A face whose file is gone would otherwise send every later start to fontconfig.
    std::erase_if(m_kept, [this](const auto& kept) { return keptFace(kept.first).file.empty(); });
    for (const auto& [name, kept] : m_kept)
        text += name + '\t' + std::to_string(kept.index) + '\t' + kept.file + '\n';
    // Lost, it costs the next start a lookup: not worth waiting for the disk in the first page's build.
    FileUtils::instance().writeCacheFile(m_cacheFile, text);
}

FontFace FontRegistry::faceInFolder(const std::string& family) const {
    const std::string file = folderFileOf(family);
    if (file.empty()) return {};
    const FileUtils& files = FileUtils::instance();
    const std::string path = m_folder.empty() ? files.fullPathForFilename(kResourceFontFolder + file)
                                              : (std::filesystem::path(m_folder) / file).string();
    if (files.isFileExist(path)) return {path, 0};
    logLine("no font file " + file + " for " + family + " in " +
            (m_folder.empty() ? std::string("the resources' fonts folder") : m_folder));
    return {};
}

FontFace FontRegistry::matchFace(const std::string& family) {
#if CINNABAR_HAS_FONTCONFIG
    if (m_folder.empty()) {
        if (FontFace kept = keptFace(family); !kept.file.empty()) return kept;
        FontFace face = InstalledFonts::instance().matcher().match(family.c_str());
        if (face.file.empty() && family == kSansFamily)
            logLine("no installed font with Chinese glyphs for " + family);
        keepFace(family, face);
        return face;
    }
#endif
    return faceInFolder(family);
}

const FontFace& FontRegistry::faceOfFamily(const std::string& family) {
    if (auto found = m_faces.find(family); found != m_faces.end()) return found->second;
    FontFace face = matchFace(family);
    if (face.file.empty() && family != kSansFamily) face = faceOfFamily(kSansFamily);
    return m_faces.emplace(family, face).first->second;
}

} // namespace engine
