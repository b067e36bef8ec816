package org.cinnabar.game;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

import static org.cinnabar.game.HostChecks.*;

/**
 * A fresh game played through the native interface alone, the way a phone host plays it: the
 * opening story, the war button, a city, a stage and its battle to the result, at seed 1 on a
 * 720x1280 surface. The same steps run in the headless desktop host, and the two must agree:
 * the last frame's pixels byte for byte with its screenshot, the save files, the sound effects.
 * In the middle of the battle the app goes to the background (frames stop, the players are
 * paused) and its graphics context is re-created before it comes back. Calls from another thread, before the
 * start and after a failed start must be refused with a diagnostic line.
 *
 * Arguments: the cinnabar program, the resource directory and a font folder holding the faces
 * the desktop draws with (scripts/font-folder.sh): the phone draws from the folder, the headless
 * host through fontconfig. The phone sessions run in child JVMs so that the library's diagnostic
 * lines on standard output can be read.
 */
public class PhoneHostCheck {
    private static final int W = 720;
    private static final int H = 1280;
    private static final double DESIGN_W = 640;
    private static final double DESIGN_H = H * DESIGN_W / W;
    private static final double FRAME_SECONDS = 1.0 / 60;
    private static final int DRAW_EVERY = 30; // frames drawn on the way, not only the last
    private static final int POINTER = 3;
    private static final String BACKGROUND = "# background and back";
    private static final String CANCELLED = "# touch moved and cancelled at";

    public static void main(String[] args) throws Exception {
        if (args[0].equals("--host")) {
            playAsPhone(Path.of(args[1]), Path.of(args[2]), Path.of(args[3]), Path.of(args[4]));
            return;
        }
        if (args[0].equals("--failing-host")) {
            failToStart();
            return;
        }
        List<String> failures = check(args[0], Path.of(args[1]), Path.of(args[2]));
        for (String failure : failures) System.out.println("FAILED: " + failure);
        if (!failures.isEmpty()) System.exit(1);
        System.out.println("phone host: ok");
    }

    // --- the steps both hosts run -----------------------------------------------------------

    /** Script lines of the headless host, where the phone's own steps are comments. Design units. */
    private static List<String> steps(Path resDir) throws IOException {
        List<String> steps = new ArrayList<>();
        steps.add("frames 30");
        // every line of the story, then the tap that ends it
        Matcher lines = Pattern.compile("\"msg\"").matcher(Files.readString(resDir.resolve("story.json")));
        int taps = 1;
        while (lines.find()) ++taps;
        for (int i = 0; i < taps; ++i) {
            steps.add("tap 320 568");
            steps.add("frames 30");
        }
        steps.add("tap 372.5 50"); // the war button, fourth of the bottom menu
        steps.add("frames 30");
        steps.add("tap 120 764.889"); // the city 延安府 on the world map
        steps.add("frames 30");
        steps.add("tap 320 620"); // a cell of its stage list: the battle starts
        steps.add("frames 600");
        steps.add(BACKGROUND); // in the middle of the battle, which goes on as if never left
        steps.add("frames 1800"); // long enough for the battle to end
        steps.add(CANCELLED + " 320 358.889"); // on the result's OK button, which must stay
        steps.add("frames 3");
        steps.add("key back"); // presses the result's OK: back on the stage list
        steps.add("frames 90");
        return steps;
    }

    // --- the phone side, in a child JVM -----------------------------------------------------

    /** Records the requests the library makes, with the resource directory cut off. */
    static final class RecordingSound implements CinnabarSound {
        final List<String> requests = Collections.synchronizedList(new ArrayList<>());
        volatile Thread gameThread;
        volatile boolean calledOnGameThread;
        private final String prefix;

        RecordingSound(Path resDir) {
            prefix = resDir.toAbsolutePath().toString() + File.separator;
        }

        private void record(String request) {
            if (Thread.currentThread() == gameThread) calledOnGameThread = true;
            requests.add(request.replace(prefix, ""));
        }

        public void playMusic(String path, boolean loop) { record("playMusic " + path + " " + loop); }
        public void stopMusic() { record("stopMusic"); }
        public void playEffect(String path) { record("playEffect " + path); }
        public void setMuted(boolean muted) { record("setMuted " + muted); }
        public void pauseAll() { record("pauseAll"); }
        public void resumeAll() { record("resumeAll"); }
    }

    private static void playAsPhone(Path dataDir, Path resDir, Path fontDir, Path out) throws Exception {
        CinnabarRenderer renderer = new CinnabarRenderer();
        RecordingSound sound = new RecordingSound(resDir);
        sound.gameThread = Thread.currentThread();
        ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4);
        List<String> results = new ArrayList<>();

        results.add("before init: " + renderer.nativeFrame(FRAME_SECONDS, pixels));
        results.add("no resources: " + renderer.nativeSetDirectories(dataDir.toString(), dataDir.resolve("none").toString()));
        results.add("directories: " + renderer.nativeSetDirectories(dataDir.toString(), resDir.toString()));
        results.add("no fonts: " + renderer.nativeSetFontDirectory(dataDir.resolve("none").toString()));
        results.add("fonts: " + renderer.nativeSetFontDirectory(fontDir.toString()));
        results.add("seed: " + renderer.nativeSetSeed(1));
        results.add("sound: " + renderer.nativeSetSound(sound));
        renderer.nativeInit(W, H);
        results.add("seed after start: " + renderer.nativeSetSeed(2));
        int[] fromOtherThread = new int[1];
        Thread other = new Thread(() -> fromOtherThread[0] = renderer.nativeFrame(FRAME_SECONDS, pixels));
        other.start();
        other.join();
        results.add("other thread: " + fromOtherThread[0]);
        results.add("small buffer: " + renderer.nativeFrame(FRAME_SECONDS, ByteBuffer.allocateDirect(16)));

        Phone phone = new Phone(renderer, pixels, results);
        for (String step : steps(resDir)) phone.run(step);
        phone.frame(true);
        results.add("last frame: " + phone.lastResult);

        // The players hear of everything asked for, on their own thread, soon.
        for (int i = 0; i < 100 && !sound.requests.contains("resumeAll"); ++i) Thread.sleep(20);
        Thread.sleep(100);
        byte[] frame = new byte[W * H * 4];
        pixels.rewind();
        pixels.get(frame);
        Files.write(out.resolve("frame.rgba"), frame);
        Files.write(out.resolve("sounds.txt"), new ArrayList<>(sound.requests));
        results.add("sound on the game thread: " + sound.calledOnGameThread);
        Files.write(out.resolve("results.txt"), results);
    }

    /** Runs the script lines through the native interface; collects what the checks need. */
    static final class Phone {
        private final CinnabarRenderer renderer;
        private final ByteBuffer pixels;
        private final List<String> results;
        private int frames;
        int lastResult;

        Phone(CinnabarRenderer renderer, ByteBuffer pixels, List<String> results) {
            this.renderer = renderer;
            this.pixels = pixels;
            this.results = results;
        }

        void run(String step) {
            String[] words = step.split(" ");
            if (step.equals(BACKGROUND)) {
                goAwayAndBack();
            } else if (step.startsWith(CANCELLED)) {
                float[] at = surface(words[words.length - 2], words[words.length - 1]);
                renderer.nativeTouchBegan(POINTER + 1, at[0], at[1]);
                renderer.nativeTouchMoved(POINTER + 1, at[0] + 40, at[1]);
                renderer.nativeTouchCancelled(POINTER + 1, at[0] + 40, at[1]);
            } else if (words[0].equals("frames")) {
                for (int i = Integer.parseInt(words[1]); i > 0; --i) frame(false);
            } else if (words[0].equals("tap")) {
                float[] at = surface(words[1], words[2]);
                renderer.nativeTouchBegan(POINTER, at[0], at[1]);
                frame(false);
                renderer.nativeTouchEnded(POINTER, at[0], at[1]);
                frame(false);
            } else if (step.equals("key back")) {
                if (!renderer.nativeKeyBack()) results.add("key back refused");
            }
        }

        /** Design units (y up) to surface pixels (y down). */
        private static float[] surface(String x, String y) {
            return new float[] {(float) (Double.parseDouble(x) * W / DESIGN_W),
                    (float) ((DESIGN_H - Double.parseDouble(y)) * H / DESIGN_H)};
        }

        void frame(boolean draw) {
            ++frames;
            lastResult = renderer.nativeFrame(FRAME_SECONDS, draw || frames % DRAW_EVERY == 0 ? pixels : null);
            if (lastResult != CinnabarRenderer.FRAME_DRAWN) results.add("frame " + frames + ": " + lastResult);
        }

        /** Paused frames leave the buffer alone; the context is re-created while away. */
        private void goAwayAndBack() {
            frame(true);
            byte[] before = contents();
            renderer.nativeOnPause();
            renderer.nativeOnPause(); // a second notice changes nothing
            for (int i = 0; i < 5; ++i)
                results.add("paused frame: " + renderer.nativeFrame(0.5, pixels));
            results.add("buffer kept while paused: " + Arrays.equals(before, contents()));
            renderer.nativeInit(W, H);
            renderer.nativeOnResume();
        }

        private byte[] contents() {
            byte[] bytes = new byte[pixels.capacity()];
            pixels.rewind();
            pixels.get(bytes);
            pixels.rewind();
            return bytes;
        }
    }

    private static void failToStart() {
        CinnabarRenderer renderer = new CinnabarRenderer();
        System.out.println("start: " + renderer.nativeInit(0, H));
        // flushed at once: the library's lines go to the same output through another buffer
        System.out.println("frame after the failure: " + renderer.nativeFrame(FRAME_SECONDS, null));
        System.out.flush();
        System.out.println("init after the failure: " + renderer.nativeInit(W, H));
        System.out.println("touch after the failure: " + renderer.nativeTouchBegan(0, 1, 1));
        System.out.flush();
    }

    // --- the checks, in the parent JVM ------------------------------------------------------

    private static List<String> check(String program, Path resDir, Path fontDir) throws Exception {
        List<String> failures = new ArrayList<>();
        Path dir = Files.createTempDirectory("cinnabar-phone");
        try {
            Path headlessData = Files.createDirectories(dir.resolve("headless-data"));
            Path phoneData = dir.resolve("phone-data"); // the library creates it
            Path out = Files.createDirectories(dir.resolve("out"));
            List<String> script = new ArrayList<>(steps(resDir));
            script.add("screenshot final.png");
            script.add("dump final.json");
            Files.write(dir.resolve("run.txt"), script);

            Run headless = run(dir, program, "--headless", "--frame", W + "x" + H, "--seed", "1", "--res",
                    resDir.toString(), "--data", headlessData.toString(), "--script", "run.txt");
            if (headless.exit() != 0) failures.add("the headless host exited with " + headless.exit() + ": " + headless.output());
            Run phone = runJava(PhoneHostCheck.class, dir, "--host", phoneData.toString(), resDir.toString(),
                    fontDir.toString(), out.toString());
            if (phone.exit() != 0) failures.add("the phone JVM exited with " + phone.exit() + ": " + phone.output());
            if (!failures.isEmpty()) return failures;

            checkResults(Files.readAllLines(out.resolve("results.txt")), failures);
            checkLines(phone.output(), failures, "nativeFrame refused: called before nativeInit",
                    "nativeSetDirectories refused: no resource directory at " + phoneData.resolve("none"),
                    "nativeSetFontDirectory refused: no font directory at " + phoneData.resolve("none"),
                    "renderer initialised at 720x1280: application started",
                    "nativeSetSeed refused: the game has already started",
                    "nativeFrame refused: called from a thread other than the game thread",
                    "nativeFrame refused: the pixel buffer holds 16 bytes, a 720x1280 frame needs 3686400",
                    "renderer re-initialised at 720x1280: graphics state rebuilt");

            String dump = Files.readString(dir.resolve("final.json"));
            // The back key waits out a battle and presses OK on its result: a stage list without
            // a battle means the result was reached and closed.
            if (dump.contains("\"class\":\"BattleScene\"") || !dump.contains("\"class\":\"FightLayer\""))
                failures.add("the battle did not reach its result, or the back key did not close it");
            checkPixels(Files.readAllBytes(out.resolve("frame.rgba")), ImageIO.read(dir.resolve("final.png").toFile()), failures);
            for (String save : new String[] {"myhero.json", "myzhuangbei.json", "settings.json"}) {
                String expected = withoutClock(read(headlessData.resolve(save)));
                String actual = withoutClock(read(phoneData.resolve(save)));
                if (expected.isEmpty() || !expected.equals(actual))
                    failures.add(save + " differs from the headless run's:\n  " + actual + "\n  " + expected);
            }
            checkSounds(Files.readAllLines(out.resolve("sounds.txt")), dump, failures);

            Run failing = runJava(PhoneHostCheck.class, dir, "--failing-host");
            checkLines(failing.output(), failures, "renderer not initialised: no surface at 0x1280", "start: -2",
                    "nativeFrame refused: the renderer initialisation failed", "frame after the failure: -1",
                    "nativeInit refused: the renderer initialisation failed", "init after the failure: -2",
                    "nativeTouchBegan refused: the renderer initialisation failed", "touch after the failure: false");
            if (failing.output().contains("application started")) failures.add("a failed start was followed by a start");
        } finally {
            deleteTree(dir.toFile());
        }
        return failures;
    }

    /** The two runs are a moment apart: the local time of the allowance claim may differ. */
    private static String withoutClock(String settings) {
        return settings.replaceAll("\"(year|month|day|wday|yday|hour|minute)\":-?\\d+,?", "");
    }

    private static void checkResults(List<String> results, List<String> failures) {
        List<String> expected = new ArrayList<>(List.of("before init: -1", "no resources: false", "directories: true",
                "no fonts: false", "fonts: true", "seed: true",
                "sound: true", "seed after start: false", "other thread: -1", "small buffer: -1"));
        for (int i = 0; i < 5; ++i) expected.add("paused frame: 1");
        expected.addAll(List.of("buffer kept while paused: true", "last frame: 0", "sound on the game thread: false"));
        if (!results.equals(expected)) failures.add("the native calls answered " + results + ", expected " + expected);
    }

    /** Each line once, in this order. */
    private static void checkLines(String output, List<String> failures, String... expected) {
        List<String> lines = List.of(output.split("\n"));
        int last = -1;
        for (String line : expected) {
            int at = lines.indexOf(line);
            if (at < 0 || lines.lastIndexOf(line) != at) failures.add("expected the line \"" + line + "\" once in:\n" + output);
            else if (at < last) failures.add("\"" + line + "\" came too early");
            last = Math.max(last, at);
        }
    }

    private static void checkPixels(byte[] frame, BufferedImage shot, List<String> failures) {
        if (shot == null || shot.getWidth() != W || shot.getHeight() != H) {
            failures.add("the headless screenshot is not a " + W + "x" + H + " picture");
            return;
        }
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int argb = shot.getRGB(x, y), at = (y * W + x) * 4;
                int rgba = ((frame[at] & 0xff) << 16) | ((frame[at + 1] & 0xff) << 8) | (frame[at + 2] & 0xff)
                        | ((frame[at + 3] & 0xff) << 24);
                if (rgba != argb) ++differing;
            }
        if (differing > 0) failures.add(differing + " pixels of the last frame differ from the headless screenshot");
    }

    /** The effects as the headless dump lists them; the battle music started and stopped; paused and resumed in it. */
    private static void checkSounds(List<String> requests, String dump, List<String> failures) {
        List<String> expectedEffects = new ArrayList<>();
        Matcher sounds = Pattern.compile("\"sounds\":\\[(.*?)\\]\\](?=,\")").matcher(dump);
        if (sounds.find()) {
            Matcher name = Pattern.compile("\\[\"([^\"]*)\"").matcher(sounds.group(1));
            while (name.find()) expectedEffects.add("playEffect " + name.group(1));
        }
        List<String> effects = requests.stream().filter(r -> r.startsWith("playEffect")).toList();
        if (expectedEffects.isEmpty() || !effects.equals(expectedEffects))
            failures.add("the effects asked for were " + effects + ", the headless run played " + expectedEffects);
        int music = requests.indexOf("playMusic warbg3.mp3 true"), stop = requests.lastIndexOf("stopMusic");
        int pause = requests.indexOf("pauseAll"), resume = requests.indexOf("resumeAll");
        if (music < 0 || stop < music) failures.add("the battle music was not started and stopped: " + requests);
        if (pause < 0 || resume < pause || requests.lastIndexOf("pauseAll") != pause)
            failures.add("the players were not paused once and resumed: " + requests);
        else if (pause < music || resume > stop)
            failures.add("the players were not paused and resumed during the battle music: " + requests);
    }
}
