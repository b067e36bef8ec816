#pragma once

/// The writable directory of the browser build: a folder of the in-memory file system that the
/// page fills from IndexedDB before the game starts. Every change the game makes there (a save
/// is written whole and renamed into place) marks it; at the end of such a frame the host stops
/// the game until the folder is stored back in IndexedDB, in one transaction, so a closed tab or a
/// reload loses nothing the game committed and never sees half of a commit.
namespace WebSaves {

constexpr const char* kDirectory = "/save/";

/// True when something under the directory changed since the last store began.
bool changed();
/// Stores the directory in IndexedDB; then the page calls back the host, which goes on.
void store();
/// Stores what changed, with no call back: for the end of the game, when nothing goes on.
void flush();

} // namespace WebSaves
