package org.cinnabar.game;

/** The host's logger: receives each diagnostic line of the library, on the thread that logs it. */
public interface CinnabarLog {
    void log(String line);
}
