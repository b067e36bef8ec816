package org.cinnabar.game;

/** The phone host's renderer, reduced to the native binding the host project declares. */
public class CinnabarRenderer {
    static {
        System.loadLibrary("cinnabar_native");
    }

    /** Called once the drawing surface exists, and again whenever its context was re-created. */
    public native void nativeInit(int w, int h);
}
