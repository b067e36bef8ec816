package org.cinnabar.game;

/**
 * The host's sound players, as the native library asks for them. Files are full paths under the
 * resource directory. Called in order on the library's own sound thread, never the game thread,
 * so a player may take its time.
 */
public interface CinnabarSound {
    /** Replaces the background music with the file; loop repeats it until stopped. */
    void playMusic(String path, boolean loop);

    void stopMusic();

    /** Plays the file once, over the music. */
    void playEffect(String path);

    /** Silences music and effects without stopping them, or gives their sound back. */
    void setMuted(boolean muted);

    /** The app left the screen: hold whatever sounds. */
    void pauseAll();

    /** The app is back: carry on what pauseAll held. */
    void resumeAll();
}
