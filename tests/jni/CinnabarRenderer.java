package org.cinnabar.game;

import java.nio.ByteBuffer;

/**
 * The phone host's renderer, reduced to the native binding the host project declares. Every
 * method is called on the game thread (the renderer thread): the thread of the first call.
 */
public class CinnabarRenderer {
    /** nativeFrame results. */
    public static final int FRAME_REFUSED = -1;
    public static final int FRAME_DRAWN = 0;
    public static final int FRAME_PAUSED = 1;
    public static final int GAME_ENDED = 2;

    static {
        System.loadLibrary("cinnabar_native");
    }

    /** Called once the drawing surface exists, and again whenever its context was re-created. */
    public native void nativeInit(int w, int h);

    // Before the first nativeInit.
    public native boolean nativeSetDirectories(String writableDir, String resourceDir);
    public native boolean nativeSetFontDirectory(String fontDir);
    public native boolean nativeSetSeed(long seed);
    public native boolean nativeSetSound(CinnabarSound sound);

    // After a successful nativeInit.
    public native int nativeFrame(double seconds, ByteBuffer pixels);
    public native boolean nativeTouchBegan(int pointerId, float x, float y);
    public native boolean nativeTouchMoved(int pointerId, float x, float y);
    public native boolean nativeTouchEnded(int pointerId, float x, float y);
    public native boolean nativeTouchCancelled(int pointerId, float x, float y);
    public native boolean nativeKeyBack();
    public native boolean nativeOnPause();
    public native boolean nativeOnResume();
}
