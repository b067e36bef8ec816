package org.cinnabar.game;

import java.nio.ByteBuffer;

/**
 * The phone host's renderer, reduced to the native binding the host project declares. The
 * setters may come from any thread before the start; everything else comes from the game
 * thread, the render thread whose nativeInit started the game or brought the latest surface.
 */
public class CinnabarRenderer {
    /** nativeInit results. */
    public static final int INIT_FAILED = -2;
    public static final int INIT_REFUSED = -1;
    public static final int INIT_STARTED = 0;
    public static final int INIT_REBUILT = 1;

    /** nativeFrame results. */
    public static final int FRAME_REFUSED = -1;
    public static final int FRAME_DRAWN = 0;
    public static final int FRAME_PAUSED = 1;
    public static final int GAME_ENDED = 2;

    static {
        System.loadLibrary("cinnabar_native");
    }

    /** Called once the drawing surface exists, and again whenever it was re-created or resized. */
    public native int nativeInit(int w, int h);

    // Before the first nativeInit, from any thread.
    public native boolean nativeSetDirectories(String writableDir, String resourceDir);
    public native boolean nativeSetFontDirectory(String fontDir);
    public native boolean nativeSetSeed(long seed);
    public native boolean nativeSetSound(CinnabarSound sound);
    public native boolean nativeSetPurchases(CinnabarPurchases purchases);
    public native boolean nativeSetLogger(CinnabarLog logger);

    // After a successful nativeInit, on the game thread.
    public native int nativeFrame(double seconds, ByteBuffer pixels);
    public native boolean nativeTouchBegan(int pointerId, float x, float y);
    public native boolean nativeTouchMoved(int pointerId, float x, float y);
    public native boolean nativeTouchEnded(int pointerId, float x, float y);
    public native boolean nativeTouchCancelled(int pointerId, float x, float y);
    public native boolean nativeKeyBack();
    public native boolean nativeOnPause();
    public native boolean nativeOnResume();
    public native boolean nativePurchaseCompleted(int pack);
}
