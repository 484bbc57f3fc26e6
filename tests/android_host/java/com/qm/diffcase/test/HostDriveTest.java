package com.qm.diffcase.test;

import com.qm.ad.QMAd;
import com.qm.adscpi.QMAdsCpi;
import com.qm.diffcase.DiffcaseLib;
import com.qm.diffcase.DiffcaseView;

import android.view.MotionEvent;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.function.BooleanSupplier;

import javax.imageio.ImageIO;

/**
 * Plays the game through libdiffcase.so's entry points, on this thread as the
 * GL thread: frames straight through DiffcaseLib with a fixed step, touches,
 * the back key, the pause and a new context through the app's own
 * DiffcaseView (whose queued events the stand-in runs at once). From a fresh
 * data folder the
 * logo, the main menu (with the back key and its exit screen, a pause and a
 * resume from another thread), loading, story, task card and the tutorial
 * level of map id 0 found difference by difference, then the win screen's
 * coin video, whose outcome comes back on the ad service's thread. Reads the
 * last frame's pixels and the save file, then loses the GL context and draws
 * the same screen on a new one.
 *
 * Arguments: the asset root, and a folder for the picture of the last frame.
 * Exit status 0 when every check held.
 */
public final class HostDriveTest {
    private static final int WIDTH = 360;
    private static final int HEIGHT = 640; // 9:16, the plain 720x1280 design
    private static final double FRAME = 1.0 / 60;
    private static final int SETTLE_FRAMES = 45; // a screen's open effect before its button is pressed
    private static final long DEADLINE_NANOS = 240_000_000_000L;

    // Offsets in the save file (game/data/SaveLayout.h).
    private static final int SAVE_SIZE = 16041;
    private static final int CUR_COIN = 9;
    private static final int CUR_MAP_ID = 33;
    private static final int MAP_INFO = 37;
    private static final int HP_NUM = 12037;

    private final String assetRoot;
    private final Path dataDir;
    private final Path pictureDir;
    private final TestAds ads = new TestAds();
    private DiffcaseView view;
    private final List<String> failures = new ArrayList<>();
    private final long startNanos = System.nanoTime();
    private int frames;

    private HostDriveTest(String assetRoot, Path dataDir, Path pictureDir) {
        this.assetRoot = assetRoot;
        this.dataDir = dataDir;
        this.pictureDir = pictureDir;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: HostDriveTest <asset root> <picture folder>");
            System.exit(2);
        }
        Path data = Files.createTempDirectory("diffcase-android-");
        HostDriveTest test = new HostDriveTest(args[0], data, Path.of(args[1]));
        try {
            test.run();
        } catch (CheckFailed e) {
            // already recorded
        } finally {
            TestRun.deleteTree(data);
        }
        double seconds = (System.nanoTime() - test.startNanos) / 1e9;
        System.out.printf("android host: %d frames in %.1f s%n", test.frames, seconds);
        TestRun.exit(test.failures, "android host: every check held");
    }

    private static final class CheckFailed extends RuntimeException {
        private static final long serialVersionUID = 1L;

        CheckFailed(String message) {
            super(message);
        }
    }

    private void check(boolean condition, String what) {
        if (!condition) {
            failures.add(what + " (frame " + frames + ", screen \"" + HostProbe.topScreen() + "\")");
        }
    }

    /** A check that the rest of the road depends on. */
    private void require(boolean condition, String what) {
        check(condition, what);
        if (!condition) {
            throw new CheckFailed(what);
        }
    }

    private void run() throws Exception {
        require(OffscreenEgl.makeCurrent(WIDTH, HEIGHT), "an OpenGL ES 2 context on a pbuffer");
        QMAd.setService(ads);
        QMAdsCpi.init(new TestDevice(dataDir.toFile()));
        DiffcaseLib.setPaths(dataDir.toString(), assetRoot);
        HostProbe.contactNoServers(); // the test depends on no server at the build's addresses
        require(DiffcaseLib.surfaceCreated(WIDTH, HEIGHT), "the library draws on the context it was given");
        view = new DiffcaseView(new TestDevice(dataDir.toFile()), () -> failures.add("the game ended"));

        // The logo leads to the main menu by itself; the daily reward may be offered over it.
        advanceUntil("the main menu", () -> top().equals("LayerMainUI") || top().equals("LayerLogin"), 600);
        followUntil("the main menu without the daily reward", () -> top().equals("LayerMainUI"), 900);
        check(ads.calls.contains("closeBanner"), "the logo has the Java ad service hide its banner");

        backKeyOnTheMainMenu();
        pauseAndResume();

        // Play, loading, the story, then the chapter's task card.
        settle();
        tap(leadOn(), 0);
        followUntil("the task card of the first level", () -> top().equals("LayerTask"), 3000);
        check(HostProbe.foundCount() == 0, "the play scene is set up under the task card, nothing found yet");
        followUntil("the level, the task card closed", () -> !top().equals("LayerTask"), 600);

        playTheLevel();
        coinVideoOnTheWinScreen();
        check(colourCount(lastFrame("android-host-win.png")) > 200, "the win screen is drawn");
        contextLost();
        check(!QMAdsCpi.getUUID().isEmpty() && QMAdsCpi.getUUID().equals(QMAdsCpi.getUUID()),
                "the store service keeps one device id");
        OffscreenEgl.release();
    }

    private void backKeyOnTheMainMenu() throws IOException {
        settle();
        view.backKey();
        step(1);
        check(top().equals("LayerAdsCpiExit"), "the back key on the main menu opens the exit screen");
        byte[] save = readSave();
        check(save != null && save.length == SAVE_SIZE, "the back key on the main menu writes the whole save file");
        settle();
        float[] stay = HostProbe.widgetCentre("Button_0");
        require(stay.length == 2, "the exit screen has its stay button");
        tap(stay, 0);
        advanceUntil("the exit screen closed", () -> top().equals("LayerMainUI"), 120);
        check(DiffcaseLib.frame(FRAME), "staying keeps the game running");
    }

    private void pauseAndResume() throws InterruptedException {
        view.pauseGame();
        long stepped = HostProbe.framesStepped();
        for (int i = 0; i < 30; i++) {
            check(DiffcaseLib.frame(FRAME), "a paused game has not ended");
        }
        check(HostProbe.framesStepped() == stepped, "a paused game steps no frames");
        // The activity may resume from its own thread: the call waits for the next frame.
        Thread ui = new Thread(DiffcaseLib::resume, "ui");
        ui.start();
        ui.join();
        check(HostProbe.framesStepped() == stepped, "a resume from another thread waits for the GL thread");
        step(2);
        check(HostProbe.framesStepped() > stepped, "the game steps again after the resume");
    }

    private void playTheLevel() throws IOException {
        boolean cancelChecked = false;
        int next = 0;
        long deadline = frames + 6000;
        while (!top().equals("LayerWin")) {
            require(frames < deadline, "the first level is won");
            float[] button = HostProbe.leadOnButton();
            float[] guided = HostProbe.guidedTaps();
            float[] areas = HostProbe.differenceCentres();
            if (button.length == 2) {
                // A dialog over the level (pause, or the like): close it and go on.
                settle();
                tap(HostProbe.leadOnButton(), 0);
                step(30);
            } else if (guided.length >= 2) {
                tap(Arrays.copyOf(guided, 2), 0);
                step(120);
            } else if (areas.length >= 2) {
                int found = HostProbe.foundCount();
                if (!cancelChecked && found >= 0) {
                    cancelChecked = true;
                    cancelledTouch(Arrays.copyOfRange(areas, 0, 2), found);
                }
                int k = next++ % (areas.length / 2);
                tap(Arrays.copyOfRange(areas, 2 * k, 2 * k + 2), 1);
                step(60);
            } else {
                step(1);
            }
        }
        check(HostProbe.foundCount() == HostProbe.differenceCentres().length / 2,
                "every difference of the level was found");
        byte[] save = readSave();
        require(save != null && save.length == SAVE_SIZE, "the win screen saves the whole file");
        check(word(save, MAP_INFO) == 2, "map id 0 is won once");
        check(word(save, MAP_INFO + 4) == 1, "map id 1 is open");
        check(word(save, MAP_INFO + 8) == 0, "map id 2 is still locked");
        check(word(save, CUR_MAP_ID) == 1, "the next level is current");
        check(word(save, CUR_COIN) == 25, "the win paid 25 coins");
    }

    /**
     * Two fingers, the first on a difference, that land one after the other,
     * slide together and are cancelled by the system find nothing.
     */
    private void cancelledTouch(float[] point, int foundBefore) {
        float x = point[0];
        float y = point[1];
        check(view.onTouchEvent(FakeMotionEvent.single(MotionEvent.ACTION_DOWN, 3, x, y)), "the view takes a finger");
        step(1);
        view.onTouchEvent(new FakeMotionEvent(MotionEvent.ACTION_POINTER_DOWN, 1, new int[] {3, 4},
                new float[] {x, x + 40}, new float[] {y, y}));
        step(1);
        view.onTouchEvent(new FakeMotionEvent(MotionEvent.ACTION_MOVE, 0, new int[] {3, 4},
                new float[] {x + 2, x + 42}, new float[] {y + 1, y + 1}));
        step(1);
        view.onTouchEvent(new FakeMotionEvent(MotionEvent.ACTION_CANCEL, 0, new int[] {3, 4},
                new float[] {x + 2, x + 42}, new float[] {y + 1, y + 1}));
        step(30);
        check(HostProbe.foundCount() == foundBefore, "cancelled touches find no difference");
    }

    private void coinVideoOnTheWinScreen() throws IOException {
        settle();
        float[] video = HostProbe.widgetCentre("Button_5");
        require(video.length == 2, "the win screen has its video button");
        ads.calls.clear();
        tap(video, 0);
        check(ads.calls.indexOf("hasReward") == 0 && ads.calls.contains("showReward 0"),
                "the coin video asks whether a video is ready, then shows it with reward id 0");
        // The outcome comes back on the ad service's thread; the coins are saved when it is paid.
        advanceUntil("the coin video's 200 coins in the save file", () -> {
            byte[] save = readSaveQuietly();
            return save != null && save.length == SAVE_SIZE && word(save, CUR_COIN) == 225;
        }, 6000);
        check(ads.videoThread.equals("test-video"), "the video ended on the ad network's thread");
        step(180); // the coin's flight; a second report must not pay again
        byte[] save = readSave();
        require(save != null && save.length == SAVE_SIZE, "the save file is whole after the video");
        check(word(save, CUR_COIN) == 225, "one video pays 200 coins once");
        check(word(save, HP_NUM) == 5, "no life was spent");
        check(word(save, MAP_INFO) == 2 && word(save, CUR_MAP_ID) == 1, "the progress is kept");
    }

    /** The context goes, as it may while the app is away: the next surface brings a new renderer. */
    private void contextLost() throws IOException {
        OffscreenEgl.release();
        require(OffscreenEgl.makeCurrent(WIDTH, HEIGHT), "a second OpenGL ES 2 context");
        view.onSurfaceCreated(null, null);
        view.onSurfaceChanged(null, WIDTH, HEIGHT);
        check(top().equals("LayerWin"), "a new context does not launch the game again");
        check(colourCount(lastFrame("android-host-new-context.png")) > 200,
                "the win screen is drawn again on the new context (its pictures uploaded anew)");
    }

    /** Steps a frame and returns its pixels (RGB), also written as a picture. */
    private int[] lastFrame(String pictureName) throws IOException {
        step(1);
        byte[] rgba = OffscreenEgl.readPixels(WIDTH, HEIGHT);
        require(rgba != null && rgba.length == WIDTH * HEIGHT * 4, "the frame's pixels can be read");
        int[] rgb = new int[WIDTH * HEIGHT];
        for (int i = 0; i < rgb.length; i++) {
            rgb[i] = (rgba[4 * i] & 0xff) << 16 | (rgba[4 * i + 1] & 0xff) << 8 | (rgba[4 * i + 2] & 0xff);
        }
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, WIDTH, HEIGHT, rgb, 0, WIDTH);
        Files.createDirectories(pictureDir);
        ImageIO.write(image, "png", pictureDir.resolve(pictureName).toFile());
        return rgb;
    }

    private static int colourCount(int[] rgb) {
        Set<Integer> colours = new HashSet<>();
        for (int pixel : rgb) {
            colours.add(pixel);
        }
        return colours.size();
    }

    // --- driving

    private String top() {
        return HostProbe.topScreen();
    }

    private float[] leadOn() {
        float[] button = HostProbe.leadOnButton();
        require(button.length == 2, "a button leads on from " + top());
        return button;
    }

    private void step(int count) {
        for (int i = 0; i < count; i++) {
            require(DiffcaseLib.frame(FRAME), "the game keeps running");
            frames++;
        }
        require(System.nanoTime() - startNanos < DEADLINE_NANOS, "the road ends before the deadline");
    }

    private void settle() {
        step(SETTLE_FRAMES);
    }

    /** One finger down and up again on the next frame. */
    private void tap(float[] point, int id) {
        view.onTouchEvent(FakeMotionEvent.single(MotionEvent.ACTION_DOWN, id, point[0], point[1]));
        step(1);
        view.onTouchEvent(FakeMotionEvent.single(MotionEvent.ACTION_UP, id, point[0], point[1]));
        step(1);
    }

    private void advanceUntil(String what, BooleanSupplier done, int maxFrames) {
        for (int i = 0; i < maxFrames; i++) {
            if (done.getAsBoolean()) {
                return;
            }
            step(1);
        }
        require(done.getAsBoolean(), "reached: " + what);
    }

    /** Presses the button that leads on from each screen that has one, until `done`. */
    private void followUntil(String what, BooleanSupplier done, int maxFrames) {
        int limit = frames + maxFrames;
        while (!done.getAsBoolean()) {
            require(frames < limit, "reached: " + what);
            if (HostProbe.leadOnButton().length == 2) {
                settle();
                float[] button = HostProbe.leadOnButton();
                if (button.length == 2 && !done.getAsBoolean()) {
                    tap(button, 0);
                }
            } else {
                step(1);
            }
        }
    }

    // --- the save file

    private byte[] readSave() throws IOException {
        Path file = dataDir.resolve("engine_find_rms_db");
        return Files.isRegularFile(file) ? Files.readAllBytes(file) : null;
    }

    private byte[] readSaveQuietly() {
        try {
            return readSave();
        } catch (IOException e) {
            return null;
        }
    }

    private static int word(byte[] save, int offset) {
        return ByteBuffer.wrap(save, offset, 4).order(ByteOrder.LITTLE_ENDIAN).getInt();
    }
}
