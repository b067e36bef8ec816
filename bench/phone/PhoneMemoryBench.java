package org.cinnabar.game;

import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Random;

/**
 * How the phone library's memory grows under random tapping: a fresh game at 720x1280, seed 1,
 * one tap at a random point every few frames for FRAMES frames, every frame drawn into the
 * host's buffer as a phone does. Prints the process's resident memory (VmRSS) and the JVM's own
 * heap at every tenth of the run, so native growth shows apart from the Java side.
 *
 * Arguments: the resource directory, then optionally the number of frames (100000) and the
 * frames between taps (6).
 */
public class PhoneMemoryBench {
    private static final int W = 720;
    private static final int H = 1280;

    public static void main(String[] args) throws Exception {
        Path resDir = Path.of(args[0]);
        int frames = args.length > 1 ? Integer.parseInt(args[1]) : 100000;
        int tapEvery = args.length > 2 ? Integer.parseInt(args[2]) : 6;
        Path data = Files.createTempDirectory("cinnabar-memory");
        CinnabarRenderer renderer = new CinnabarRenderer();
        renderer.nativeSetLogger(line -> {}); // a monkey's refusals are not the figure
        renderer.nativeSetDirectories(data.toString(), resDir.toString());
        renderer.nativeSetSeed(1);
        if (renderer.nativeInit(W, H) != CinnabarRenderer.INIT_STARTED) throw new IllegalStateException("no start");
        ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4);
        Random random = new Random(1);
        System.out.printf("%9s %10s %12s %8s%n", "frame", "rss MB", "jvm heap MB", "ms/frame");
        long start = System.nanoTime(), stepStart = start;
        float x = 0, y = 0;
        for (int frame = 0; frame <= frames; ++frame) {
            int phase = frame % tapEvery;
            if (phase == 0) {
                x = random.nextFloat() * W;
                y = random.nextFloat() * H;
                renderer.nativeTouchBegan(0, x, y);
            } else if (phase == 1) {
                renderer.nativeTouchEnded(0, x, y);
            }
            if (renderer.nativeFrame(1.0 / 60, pixels) == CinnabarRenderer.GAME_ENDED) {
                System.out.println("the game ended at frame " + frame);
                break;
            }
            if (frame % (frames / 10) == 0) {
                long now = System.nanoTime();
                Runtime jvm = Runtime.getRuntime();
                double rss = residentKiB() / 1024.0, heap = (jvm.totalMemory() - jvm.freeMemory()) / 1048576.0;
                System.out.printf("%9d %10.1f %12.1f %8.2f%n", frame, rss, heap,
                        frame == 0 ? 0 : (now - stepStart) / 1e6 / (frames / 10));
                stepStart = now;
            }
        }
        System.out.printf("%.1f s in all%n", (System.nanoTime() - start) / 1e9);
        HostChecks.deleteTree(data.toFile());
    }

    private static long residentKiB() throws Exception {
        for (String line : Files.readAllLines(Path.of("/proc/self/status")))
            if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("\\D", ""));
        return 0;
    }
}
