package org.cinnabar.game;

import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import static org.cinnabar.game.HostChecks.*;

/**
 * A phone app's life through the native interface, on the threads a phone uses: the setters
 * (logger, purchases, directories) from the UI thread in onCreate, the start on a render thread,
 * a store purchase sold by the host's flow and completed between frames, a re-created activity
 * whose new render thread takes the game over, a surface that changes size, a size too large,
 * and the back key that ends the game. No frame is drawn before the store is open: the taps that
 * reach it must land where they aim from the start. Every library line goes to the host's logger, none to standard output but the
 * one the logger throws on.
 *
 * Arguments: the resource directory and a font folder (scripts/font-folder.sh). The app runs in
 * a child JVM whose standard output is read.
 */
public class PhoneLifeCheck {
    private static final int W = 720;
    private static final int H = 1280;
    private static final int SQUARE = 1000;
    private static final double DESIGN_W = 640;
    private static final double DESIGN_H = H * DESIGN_W / W;
    private static final double FRAME_SECONDS = 1.0 / 60;

    public static void main(String[] args) throws Exception {
        if (args[0].equals("--host")) {
            List<String> failures = new PhoneLifeCheck(Path.of(args[1]), Path.of(args[2]), Path.of(args[3])).live();
            for (String failure : failures) System.out.println("FAILED: " + failure);
            System.exit(failures.isEmpty() ? 0 : 1);
        }
        Path dir = Files.createTempDirectory("cinnabar-life");
        try {
            Run app = runJava(PhoneLifeCheck.class, dir, "--host", dir.resolve("data").toString(), args[0], args[1]);
            System.out.print(app.output());
            boolean ok = app.exit() == 0;
            // The child prints nothing but its own failures and the line its logger threw on: any
            // other library line here bypassed the logger.
            if (!List.of(app.output().split("\n")).contains(RecordingLog.THROWN_ON)) {
                System.out.println("FAILED: the line the logger threw on was lost");
                ok = false;
            }
            for (String line : app.output().split("\n"))
                if (!line.isEmpty() && !line.startsWith("FAILED: ") && !line.equals(RecordingLog.THROWN_ON)) {
                    System.out.println("FAILED: a line reached standard output past the logger: " + line);
                    ok = false;
                }
            if (!ok) System.exit(1);
            System.out.println("phone life: ok");
        } finally {
            deleteTree(dir.toFile());
        }
    }

    /** One of the app's threads: calls run on it, one at a time, and their answer comes back. */
    static final class AppThread {
        private final ExecutorService executor;

        AppThread(String name) {
            executor = Executors.newSingleThreadExecutor(task -> {
                Thread thread = new Thread(task, name);
                thread.setDaemon(true);
                return thread;
            });
        }

        <T> T call(Callable<T> call) throws Exception { return executor.submit(call).get(); }
    }

    /** Keeps every line but the one it throws on, which the library must print instead. */
    static final class RecordingLog implements CinnabarLog {
        static final String THROWN_ON = "nativeInit refused: a surface of 8193x100 is larger than 8192 pixels a side";
        final List<String> lines = Collections.synchronizedList(new ArrayList<>());

        public void log(String line) {
            if (line.equals(THROWN_ON)) throw new IllegalStateException("a logger that fails");
            lines.add(line);
        }
    }

    /** Records each purchase started; answers as told, or completes it at once from inside. */
    static final class RecordingPurchases implements CinnabarPurchases {
        final List<String> started = new ArrayList<>();
        CinnabarRenderer completeInside; // a store that reports the payment from the call itself
        boolean answer = true;

        public boolean startPurchase(int pack, int amount, int price) {
            String record = pack + " " + amount + " " + price + " on " + Thread.currentThread().getName();
            if (completeInside != null) record += ", completed inside: " + completeInside.nativePurchaseCompleted(pack);
            started.add(record);
            return answer;
        }
    }

    private final Path dataDir;
    private final Path resDir;
    private final Path fontDir;
    private final CinnabarRenderer renderer = new CinnabarRenderer();
    private final RecordingLog log = new RecordingLog();
    private final RecordingPurchases purchases = new RecordingPurchases();
    private final List<String> failures = new ArrayList<>();

    PhoneLifeCheck(Path dataDir, Path resDir, Path fontDir) {
        this.dataDir = dataDir;
        this.resDir = resDir;
        this.fontDir = fontDir;
    }

    private void expect(String what, Object expected, Object actual) {
        if (!Objects.equals(expected, actual)) failures.add(what + ": " + actual + ", expected " + expected);
    }

    private List<String> live() throws Exception {
        AppThread ui = new AppThread("ui");
        expect("logger from the UI thread", true, ui.call(() -> renderer.nativeSetLogger(log)));
        String noResources = dataDir.resolve("无此目录😀").toString(); // a character beyond 16 bits too
        expect("missing resources", false, ui.call(() -> renderer.nativeSetDirectories(dataDir.toString(), noResources)));
        expect("directories from the UI thread", true, ui.call(() -> renderer.nativeSetDirectories(dataDir.toString(), resDir.toString())));
        expect("fonts from the UI thread", true, ui.call(() -> renderer.nativeSetFontDirectory(fontDir.toString())));
        expect("seed from the UI thread", true, ui.call(() -> renderer.nativeSetSeed(1)));
        expect("purchases from the UI thread", true, ui.call(() -> renderer.nativeSetPurchases(purchases)));
        expect("no purchase flow", false, ui.call(() -> renderer.nativeSetPurchases(null)));
        expect("a game call before the start", false, ui.call(renderer::nativeKeyBack));

        AppThread first = new AppThread("render-1");
        expect("start", CinnabarRenderer.INIT_STARTED, first.call(() -> renderer.nativeInit(W, H)));
        expect("a setter after the start", false, ui.call(() -> renderer.nativeSetSeed(2)));
        expect("a frame from the UI thread", CinnabarRenderer.FRAME_REFUSED, ui.call(() -> renderer.nativeFrame(FRAME_SECONDS, null)));

        // Nothing drawn yet: the taps map through the letterbox laid at the start.
        frames(first, 30, null);
        int storyTaps = 1;
        for (Matcher m = Pattern.compile("\"msg\"").matcher(Files.readString(resDir.resolve("story.json"))); m.find(); ) ++storyTaps;
        for (int i = 0; i < storyTaps; ++i) tap(first, W, H, 320, 568, null);
        tap(first, W, H, 582.5, 50, null);     // the shop, last of the bottom menu
        tap(first, W, H, 490, 818.889, null);  // the currency store beside the balance
        int coin = coin();
        tap(first, W, H, 520, 598.889, null);  // the third pack: 7000 for 30
        expect("purchases started", List.of("2 7000 30 on render-1"), purchases.started);
        expect("balance before the payment", coin, coin());
        expect("payment completed", true, first.call(() -> renderer.nativePurchaseCompleted(2)));
        expect("balance saved at once", coin + 7000, coin());
        expect("no such pack", false, first.call(() -> renderer.nativePurchaseCompleted(6)));
        expect("completed from the UI thread", false, ui.call(() -> renderer.nativePurchaseCompleted(2)));
        purchases.completeInside = renderer;
        tap(first, W, H, 520, 798.889, null); // the first pack, completed from inside startPurchase
        purchases.completeInside = null;
        purchases.answer = false;
        tap(first, W, H, 520, 698.889, null); // the second pack: the host cannot sell it now
        expect("purchases started", List.of("2 7000 30 on render-1", "0 1000 6 on render-1, completed inside: false",
                "1 2500 12 on render-1"), purchases.started);
        expect("balance after refused completions", coin + 7000, coin());

        // The activity is re-created: a new render thread brings a new surface.
        AppThread second = new AppThread("render-2");
        ByteBuffer portrait = ByteBuffer.allocateDirect(W * H * 4);
        expect("new surface", CinnabarRenderer.INIT_REBUILT, second.call(() -> renderer.nativeInit(W, H)));
        expect("a frame from the old render thread", CinnabarRenderer.FRAME_REFUSED, first.call(() -> renderer.nativeFrame(FRAME_SECONDS, null)));
        expect("a frame from the new render thread", CinnabarRenderer.FRAME_DRAWN, second.call(() -> renderer.nativeFrame(FRAME_SECONDS, portrait)));

        // The surface changes size: frames come at the new size in a new letterbox.
        expect("resized", CinnabarRenderer.INIT_REBUILT, second.call(() -> renderer.nativeInit(SQUARE, SQUARE)));
        expect("the old size's buffer", CinnabarRenderer.FRAME_REFUSED, second.call(() -> renderer.nativeFrame(FRAME_SECONDS, portrait)));
        ByteBuffer square = ByteBuffer.allocateDirect(SQUARE * SQUARE * 4);
        expect("a frame at the new size", CinnabarRenderer.FRAME_DRAWN, second.call(() -> renderer.nativeFrame(FRAME_SECONDS, square)));
        checkLetterbox(square);
        purchases.answer = true;
        tap(second, SQUARE, SQUARE, 520, 498.889, square); // the fourth pack, through the new letterbox
        expect("a purchase after the resize", "3 15000 60 on render-2", purchases.started.get(purchases.started.size() - 1));
        expect("too large", CinnabarRenderer.INIT_REFUSED, second.call(() -> renderer.nativeInit(8193, 100)));
        expect("still running", CinnabarRenderer.FRAME_DRAWN, second.call(() -> renderer.nativeFrame(FRAME_SECONDS, square)));

        // The back key closes the store, leaves the shop for the home page, and twice there ends
        // the game, for good, with everything saved.
        int last = CinnabarRenderer.FRAME_DRAWN;
        for (int i = 0; i < 4; ++i) {
            second.call(renderer::nativeKeyBack);
            for (int f = 0; f < 10; ++f) last = second.call(() -> renderer.nativeFrame(FRAME_SECONDS, null));
        }
        expect("after the back key twice on the home page", CinnabarRenderer.GAME_ENDED, last);
        expect("balance saved at the end", coin + 7000, coin());

        for (String line : List.of("nativeSetDirectories refused: no resource directory at " + noResources,
                     "no purchase flow: the host passed null",
                     "nativeKeyBack refused: called before nativeInit",
                     "renderer initialised at 720x1280: application started",
                     "nativeSetSeed refused: the game has already started",
                     "nativeFrame refused: called from a thread other than the game thread",
                     "nativePurchaseCompleted refused: no pack 6 (0 to 5)",
                     "nativePurchaseCompleted refused: called from inside another call of the library",
                     "renderer re-initialised at 1000x1000: graphics state rebuilt"))
            if (!log.lines.contains(line)) failures.add("the logger did not get \"" + line + "\": " + log.lines);
        return failures;
    }

    /** The saved premium balance ("coin" in the settings; 1000 before it is first written). */
    private int coin() throws Exception {
        Matcher m = Pattern.compile("\"coin\":(\\d+)").matcher(read(dataDir.resolve("settings.json")));
        return m.find() ? Integer.parseInt(m.group(1)) : 1000;
    }

    private void frames(AppThread thread, int count, ByteBuffer pixels) throws Exception {
        for (int i = 0; i < count; ++i) {
            int result = thread.call(() -> renderer.nativeFrame(FRAME_SECONDS, pixels));
            if (result != CinnabarRenderer.FRAME_DRAWN) failures.add("a frame answered " + result);
        }
    }

    /** A tap at a design point on a surface of w × h (the design letterboxed in it), then half a second. */
    private void tap(AppThread thread, int w, int h, double x, double y, ByteBuffer pixels) throws Exception {
        double scale = Math.min(w / DESIGN_W, h / DESIGN_H);
        float sx = (float) ((w - DESIGN_W * scale) / 2 + x * scale);
        float sy = (float) ((h - DESIGN_H * scale) / 2 + (DESIGN_H - y) * scale);
        thread.call(() -> renderer.nativeTouchBegan(0, sx, sy));
        frames(thread, 1, pixels);
        thread.call(() -> renderer.nativeTouchEnded(0, sx, sy));
        frames(thread, 30, pixels);
    }

    /** The design (640 wide, portrait) in the middle of the square, black opaque bars on either side. */
    private void checkLetterbox(ByteBuffer square) {
        int bar = (int) Math.floor((SQUARE - DESIGN_W * SQUARE / DESIGN_H) / 2);
        int barInk = 0, designInk = 0, seeThrough = 0;
        for (int y = 0; y < SQUARE; ++y)
            for (int x = 0; x < SQUARE; ++x) {
                int at = (y * SQUARE + x) * 4;
                boolean ink = square.get(at) != 0 || square.get(at + 1) != 0 || square.get(at + 2) != 0;
                if (square.get(at + 3) != (byte) 255) ++seeThrough;
                if (x < bar - 1 || x > SQUARE - bar) barInk += ink ? 1 : 0;
                else designInk += ink ? 1 : 0;
            }
        if (seeThrough > 0) failures.add(seeThrough + " pixels of the resized frame are not opaque");
        if (barInk > 0 || designInk < SQUARE * (SQUARE - 2 * bar) / 4)
            failures.add("no letterbox of " + bar + " px bars: " + barInk + " lit pixels in the bars, " + designInk + " in the design");
    }
}
