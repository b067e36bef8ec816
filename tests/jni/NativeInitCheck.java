package org.cinnabar.game;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.awt.image.BufferedImage;
import javax.imageio.ImageIO;

import static org.cinnabar.game.HostChecks.*;

/**
 * Loads the native library in a real JVM the way the phone host does and calls nativeInit
 * twice: the first call must start the application (the first-run test stores "first" and the
 * opening story, having no story file here, seeds both save files at once); the second must
 * rebuild the graphics state without starting anything again. A picture the opening story shows
 * lies in the directory: the library must decode it rather than report it missing.
 *
 * The calls run in a child JVM inside a fresh directory (the library's writable directory),
 * so that the library's diagnostic lines on standard output can be checked.
 */
public class NativeInitCheck {
    private static final int W = 720;
    private static final int H = 1280;

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("--host")) {
            CinnabarRenderer renderer = new CinnabarRenderer();
            renderer.nativeInit(W, H);
            renderer.nativeInit(W, H); // the context came back after a pause
            return;
        }
        List<String> failures = check();
        for (String failure : failures) System.out.println("FAILED: " + failure);
        if (!failures.isEmpty()) System.exit(1);
        System.out.println("native entry points: ok");
    }

    private static List<String> check() throws IOException, InterruptedException {
        Path dir = Files.createTempDirectory("cinnabar-jni");
        List<String> failures = new ArrayList<>();
        try {
            ImageIO.write(new BufferedImage(4, 4, BufferedImage.TYPE_INT_ARGB), "png", dir.resolve("storybg.png").toFile());
            Run host = runJava(NativeInitCheck.class, dir, "--host");
            String output = host.output();
            System.out.print(output);
            if (host.exit() != 0) failures.add("the host JVM exited with " + host.exit());

            String started = "renderer initialised at " + W + "x" + H + ": application started";
            String rebuilt = "renderer re-initialised at " + W + "x" + H + ": graphics state rebuilt";
            List<String> lines = List.of(output.split("\n"));
            if (lines.stream().filter(started::equals).count() != 1)
                failures.add("expected one line \"" + started + "\"");
            if (lines.stream().filter(rebuilt::equals).count() != 1)
                failures.add("expected one line \"" + rebuilt + "\"");
            if (lines.indexOf(started) > lines.indexOf(rebuilt))
                failures.add("the second call came first");
            if (lines.contains("missing resource: storybg.png"))
                failures.add("the library could not decode storybg.png");

            String settings = read(dir.resolve("settings.json"));
            if (!settings.contains("\"first\":true"))
                failures.add("settings.json does not mark the first start: " + settings);
            for (String save : new String[] {"myhero.json", "myzhuangbei.json"})
                if (!Files.exists(dir.resolve(save))) failures.add("the opening story did not write " + save);
        } finally {
            deleteTree(dir.toFile());
        }
        return failures;
    }
}
