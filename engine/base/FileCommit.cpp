#include "engine/base/FileCommit.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

constexpr const char* kHeader = "cinnabar commit journal 1\n";

/// One file of a journal: the temporary file (bare name) that holds the target's new contents.
struct JournalEntry {
    std::string target;
    std::string temporary;
    uint64_t size = 0;
    uint64_t hash = 0;
};

// FNV-1a: enough to tell a whole temporary file from a cut or foreign one.
uint64_t fnv1a(const char* bytes, size_t size) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ uint8_t(bytes[i])) * 1099511628211ull;
    return hash;
}

std::string hex(uint64_t value) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, value);
    return digits;
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Names go into tab-separated lines and stay in the directory.
bool isBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\t\n") == std::string::npos;
}

std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string text = kHeader;
    for (const JournalEntry& e : entries)
        text += "file\t" + std::to_string(e.size) + '\t' + hex(e.hash) + '\t' + e.target + '\t' +
                e.temporary + '\n';
    text += "commit\t" + std::to_string(entries.size()) + '\t' + hex(fnv1a(text.data(), text.size())) + '\n';
    return text;
}

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

std::optional<uint64_t> number(const std::string& text, int base) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || !std::isxdigit(uint8_t(text[0]))) return std::nullopt;
    return uint64_t(value);
}

/// The entries of a journal whose commit record is whole and agrees with what precedes it.
std::optional<std::vector<JournalEntry>> parseJournal(const std::string& text) {
    if (text.compare(0, std::strlen(kHeader), kHeader) != 0 || text.empty() || text.back() != '\n')
        return std::nullopt;
    std::vector<JournalEntry> entries;
    size_t at = std::strlen(kHeader);
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::vector<std::string> fields = splitFields(text.substr(at, end - at));
        if (fields.size() == 3 && fields[0] == "commit") {
            const auto count = number(fields[1], 10);
            const auto hash = number(fields[2], 16);
            const bool whole = end + 1 == text.size() && fields[2].size() == 16 && count &&
                               *count == entries.size() && hash && *hash == fnv1a(text.data(), at);
            return whole ? std::optional(std::move(entries)) : std::nullopt;
        }
        if (fields.size() != 5 || fields[0] != "file") return std::nullopt;
        const auto size = number(fields[1], 10);
        const auto hash = number(fields[2], 16);
        if (!size || !hash || !isBareName(fields[3]) || !isBareName(fields[4])) return std::nullopt;
        entries.push_back({fields[3], fields[4], *size, *hash});
        at = end + 1;
    }
    return std::nullopt; // no commit record
}

/// True when the temporary file is still there and holds exactly what the journal says: the
/// rename has not happened yet. A name that mkstemp handed out again holds something else.
bool stillPending(const std::string& dir, const JournalEntry& entry) {
    const FileRead file = FileUtils::instance().readFile(dir + entry.temporary, entry.size);
    return file.status == FileRead::Status::Ok && file.bytes.size() == entry.size &&
           fnv1a(file.bytes.data(), file.bytes.size()) == entry.hash;
}

/// The complete journal in the directory; empty when there is none or it is not whole.
std::vector<JournalEntry> outstandingEntries(const std::string& dir) {
    const FileRead file = FileUtils::instance().readFile(dir + FileCommit::kJournalName);
    if (file.status != FileRead::Status::Ok) return {};
    return parseJournal(file.bytes).value_or(std::vector<JournalEntry>{});
}

void removeQuietly(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) FileSeam::remove(path, path);
}

} // namespace

FileCommit::FileCommit(std::string directory) : m_directory(std::move(directory)) {
    if (!m_directory.empty() && m_directory.back() != '/') m_directory += '/';
}

void FileCommit::write(const std::string& name, std::string contents) {
    auto same =
        std::find_if(m_files.begin(), m_files.end(), [&name](const File& f) { return f.name == name; });
    if (same != m_files.end())
        same->contents = std::move(contents);
    else
        m_files.push_back({name, std::move(contents)});
}

const std::string* FileCommit::contentsOf(const std::string& name) const {
    auto found =
        std::find_if(m_files.begin(), m_files.end(), [&name](const File& f) { return f.name == name; });
    return found == m_files.end() ? nullptr : &found->contents;
}

void FileCommit::fold(FileCommit later) {
    for (File& f : later.m_files)
        write(f.name, std::move(f.contents));
}

bool FileCommit::commit() { return CommitWriter::instance().commitNow(std::move(*this)); }

void FileCommit::commitInBackground() { CommitWriter::instance().submit(std::move(*this)); }

bool FileCommit::put() const {
    if (m_files.empty()) return true;
    FileUtils& files = FileUtils::instance();
    const std::string journal = m_directory + kJournalName;
    std::vector<JournalEntry> entries;
    auto dropTemporaries = [&] {
        for (const JournalEntry& e : entries)
            ::unlink((m_directory + e.temporary).c_str());
    };
    for (const File& f : m_files) {
        if (!isBareName(f.name)) {
            logLine("could not save " + f.name + ": not a file name of the directory");
            dropTemporaries();
            return false;
        }
        const std::optional<std::string> temporary = files.writeTemporary(m_directory + f.name, f.contents);
        if (!temporary) {
            dropTemporaries();
            return false;
        }
        entries.push_back(
            {f.name, baseName(*temporary), f.contents.size(), fnv1a(f.contents.data(), f.contents.size())});
    }
    // A journal an earlier commit could not finish is carried over, so that replacing it loses
    // none of its files; the temporary files of those this commit writes anew go with it.
    std::vector<std::string> superseded;
    for (const JournalEntry& old : outstandingEntries(m_directory)) {
        const bool rewritten = std::any_of(entries.begin(), entries.end(),
                                           [&old](const JournalEntry& e) { return e.target == old.target; });
        if (rewritten)
            superseded.push_back(old.temporary);
        else if (stillPending(m_directory, old))
            entries.push_back(old);
    }
    const size_t ownEntries = m_files.size();
    auto fail = [&](const std::string& what) {
        const std::string reason = std::strerror(errno);
        entries.resize(ownEntries); // carried files stay for the journal that still names them
        dropTemporaries();
        logLine("could not commit " + journal + ": " + what + " failed (" + reason + ")");
        return false;
    };
    const std::optional<std::string> journalTemporary = files.writeTemporary(journal, journalText(entries));
    if (!journalTemporary) return fail("journal write");
    if (!files.putInPlace(*journalTemporary, journal)) {
        const int error = errno;
        ::unlink(journalTemporary->c_str());
        errno = error;
        return fail("journal rename");
    }
    // Until the journal's name is durable the renames must not start: a power cut could keep them
    // and lose it. The journal in place may have replaced one an earlier commit left unfinished, so
    // it keeps every file it names, for the next start or commit to finish whole.
    if (!files.syncDirectory(m_directory)) {
        logLine("could not commit " + journal + ": journal directory fsync failed (" + std::strerror(errno) +
                "); the journal keeps it");
        return false;
    }
    for (const std::string& name : superseded)
        removeQuietly(m_directory + name);

    bool inPlace = true;
    for (const JournalEntry& e : entries) {
        if (files.putInPlace(m_directory + e.temporary, m_directory + e.target)) continue;
        logLine("could not put " + e.target + " in place (" + std::strerror(errno) +
                "); the journal keeps it");
        inPlace = false;
    }
    if (!inPlace) return false;
    if (!files.syncDirectory(m_directory))
        logLine("saved in " + m_directory + ", but the directory fsync failed (" + std::strerror(errno) +
                ")");
    // A journal left behind names temporary files that are gone: the next start drops it.
    if (!FileSeam::remove(journal, journal))
        logLine("could not remove " + journal + " (" + std::strerror(errno) + ")");
    return true;
}

bool FileCommit::recover(const std::string& directory) {
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string journal = dir + kJournalName;
    FileUtils& files = FileUtils::instance();
    const FileRead file = files.readFile(journal);
    if (file.status == FileRead::Status::Missing) return true;
    if (file.status != FileRead::Status::Ok) {
        logLine(journal + " cannot be read; it and its files are left for a later start");
        return false;
    }
    const auto entries = parseJournal(file.bytes);
    if (!entries) {
        logLine("dropped " + journal + ": its commit record is not whole, so its files never took effect");
    } else {
        bool finished = true;
        for (const JournalEntry& e : *entries) {
            if (!stillPending(dir, e)) continue; // in place already
            if (files.putInPlace(dir + e.temporary, dir + e.target)) {
                logLine("finished the commit of " + e.target + " that a stop interrupted");
                continue;
            }
            logLine("could not finish the commit of " + e.target + " (" + std::strerror(errno) +
                    "); the journal stays for a later start");
            finished = false;
        }
        files.syncDirectory(dir);
        if (!finished) return false;
    }
    if (!FileSeam::remove(journal, journal))
        logLine("could not remove " + journal + " (" + std::strerror(errno) + ")");
    return true;
}

} // namespace engine
