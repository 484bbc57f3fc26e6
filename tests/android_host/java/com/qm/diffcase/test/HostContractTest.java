package com.qm.diffcase.test;

import com.qm.ad.QMAd;
import com.qm.adscpi.QMAdsCpi;
import com.qm.diffcase.DiffcaseLib;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;

/**
 * The library's contract, broken the ways an app could break it: folders
 * that are null or hold no assets, a surface on a thread without a GL
 * context, frames and surface calls from a second thread, and calls made
 * from inside a frame. Each is refused with an answer Java sees (an
 * exception or a false), and the game on the GL thread (this one) goes on
 * drawing.
 *
 * Arguments: the asset root. Exit status 0 when every check held.
 */
public final class HostContractTest {
    private static final int WIDTH = 180;
    private static final int HEIGHT = 320;
    private static final double FRAME = 1.0 / 60;

    private final List<String> failures = new ArrayList<>();

    /**
     * Answers nothing. The game calls it from inside the library's calls (the
     * logo hides the banner while the first surface launches the game, the
     * main menu shows it during a frame): the next such call runs `inside`.
     */
    private static final class ReentrantAds implements QMAd.Service {
        final AtomicReference<Runnable> inside = new AtomicReference<>();

        private void runInside() {
            Runnable once = inside.getAndSet(null);
            if (once != null) {
                once.run();
            }
        }

        @Override
        public void closeBanner() {
            runInside();
        }

        @Override
        public void showBanner(int kind) {
            runInside();
        }

        @Override
        public boolean hasFull(int kind) {
            return false;
        }

        @Override
        public void showFull(int kind) {
        }

        @Override
        public boolean hasReward() {
            return false;
        }

        @Override
        public void showReward(int rewardId, QMAd.RewardListener done) {
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: HostContractTest <asset root>");
            System.exit(2);
        }
        Path data = Files.createTempDirectory("diffcase-contract-");
        HostContractTest test = new HostContractTest();
        try {
            test.run(args[0], data);
        } finally {
            TestRun.deleteTree(data);
        }
        TestRun.exit(test.failures, "android host contract: every check held");
    }

    private void check(boolean condition, String what) {
        if (!condition) {
            failures.add(what);
        }
    }

    private interface Call {
        void run() throws Exception;
    }

    /** The exception a call threw, or null. */
    private static Throwable thrown(Call call) {
        try {
            call.run();
            return null;
        } catch (Throwable t) {
            return t;
        }
    }

    private static Throwable thrownOnAnotherThread(Call call) throws InterruptedException {
        AtomicReference<Throwable> result = new AtomicReference<>();
        Thread other = new Thread(() -> result.set(thrown(call)), "not-the-gl-thread");
        other.start();
        other.join();
        return result.get();
    }

    private void expectThrows(Class<? extends Throwable> type, Throwable got, String what) {
        check(type.isInstance(got), what + ": " + type.getSimpleName() + " expected, got " + got);
    }

    private void run(String assetRoot, Path data) throws Exception {
        ReentrantAds ads = new ReentrantAds();
        QMAd.setService(ads);
        QMAdsCpi.init(new TestDevice(data.toFile()));

        // Folders the game cannot run on.
        Path empty = Files.createDirectory(data.resolve("no-assets"));
        String[][] badPaths = {
            {null, assetRoot}, {data.toString(), null}, {"", assetRoot},
            {data.toString(), ""}, {data.toString(), empty.toString()},
            {data.toString(), data.resolve("missing").toString()},
        };
        for (String[] paths : badPaths) {
            expectThrows(IllegalArgumentException.class, thrown(() -> DiffcaseLib.setPaths(paths[0], paths[1])),
                    "setPaths(" + paths[0] + ", " + paths[1] + ")");
        }
        HostProbe.contactNoServers(); // the test depends on no server at the build's addresses
        check(OffscreenEgl.makeCurrent(WIDTH, HEIGHT), "an OpenGL ES 2 context on a pbuffer");
        check(!DiffcaseLib.surfaceCreated(WIDTH, HEIGHT), "no launch before the folders are set");
        check(HostProbe.framesStepped() == 0, "nothing runs without folders");

        DiffcaseLib.setPaths(data.toString(), assetRoot);
        AtomicReference<Boolean> created = new AtomicReference<>();
        check(thrownOnAnotherThread(() -> created.set(DiffcaseLib.surfaceCreated(WIDTH, HEIGHT))) == null
                && Boolean.FALSE.equals(created.get()), "surfaceCreated() without a context answers false");
        check(HostProbe.framesStepped() == 0, "a surface on a thread without a context launches nothing");
        AtomicInteger refused = new AtomicInteger();
        ads.inside.set(() -> refused.addAndGet(callsBack()));
        check(DiffcaseLib.surfaceCreated(WIDTH, HEIGHT), "the library draws on the context it was given");
        check(ads.inside.get() == null && refused.get() == 3,
                "calls made while the first surface launches the game are refused (" + refused.get() + " of 3)");

        // The back key from another thread waits for the next frame, in which
        // the main menu opens its exit screen, which hides the banner.
        reachTheMainMenu();
        refused.set(0);
        ads.inside.set(() -> refused.addAndGet(callsBack()));
        Thread ui = new Thread(DiffcaseLib::backKey, "ui");
        ui.start();
        ui.join();
        long stepped = HostProbe.framesStepped();
        steps(1);
        check(HostProbe.topScreen().equals("LayerAdsCpiExit"), "the back key opened the exit screen");
        check(ads.inside.get() == null && refused.get() == 3,
                "calls made while a frame runs are refused (" + refused.get() + " of 3)");
        check(HostProbe.framesStepped() == stepped + 1, "only the GL thread's frame stepped");
        int frames;

        // Off the GL thread, between frames.
        stepped = HostProbe.framesStepped();
        expectThrows(IllegalStateException.class, thrownOnAnotherThread(() -> DiffcaseLib.frame(FRAME)),
                "frame() from another thread");
        expectThrows(IllegalStateException.class,
                thrownOnAnotherThread(() -> DiffcaseLib.surfaceResized(WIDTH, HEIGHT)),
                "surfaceResized() from another thread");
        check(HostProbe.framesStepped() == stepped, "a refused frame steps nothing");

        // A second thread that keeps calling frame() while this one plays.
        AtomicInteger refusedBusy = new AtomicInteger();
        AtomicInteger answered = new AtomicInteger();
        Thread hammer = new Thread(() -> {
            for (int i = 0; i < 2000; i++) {
                Throwable t = thrown(() -> DiffcaseLib.frame(FRAME));
                if (t instanceof IllegalStateException) {
                    refusedBusy.incrementAndGet();
                } else {
                    answered.incrementAndGet();
                }
            }
        }, "second-frame-thread");
        hammer.start();
        stepped = HostProbe.framesStepped();
        frames = 0;
        while (hammer.isAlive()) {
            steps(1);
            frames++;
        }
        hammer.join();
        check(refusedBusy.get() == 2000 && answered.get() == 0, "every frame from the second thread is refused ("
                + refusedBusy.get() + " refused, " + answered.get() + " answered)");
        check(HostProbe.framesStepped() == stepped + frames, "the GL thread's frames all stepped");

        // A surface from a thread without a current context keeps the renderer in use.
        created.set(null);
        check(thrownOnAnotherThread(() -> created.set(DiffcaseLib.surfaceCreated(WIDTH, HEIGHT))) == null
                && Boolean.FALSE.equals(created.get()), "surfaceCreated() without a context, once launched, answers false");
        stepped = HostProbe.framesStepped();
        steps(240);
        check(HostProbe.framesStepped() == stepped + 240, "the GL thread goes on stepping");
        byte[] rgba = OffscreenEgl.readPixels(WIDTH, HEIGHT);
        check(rgba != null, "the frame left no GL error");
        check(rgba != null && colourCount(rgba) > 50, "the game still draws on its context ("
                + (rgba == null ? 0 : colourCount(rgba)) + " colours)");
        check(DiffcaseLib.frame(FRAME), "the game has not ended");
        OffscreenEgl.release();
    }

    /**
     * From inside a call of the library: a frame on the same thread, and a
     * frame and a new surface from another thread. The number refused (an
     * exception, or for the surface a false).
     */
    private static int callsBack() {
        int refused = 0;
        if (thrown(() -> DiffcaseLib.frame(FRAME)) instanceof IllegalStateException) {
            refused++;
        }
        try {
            if (thrownOnAnotherThread(() -> DiffcaseLib.frame(FRAME)) instanceof IllegalStateException) {
                refused++;
            }
            // That thread has no context: a false, or the busy refusal, and the renderer is kept.
            AtomicReference<Boolean> created = new AtomicReference<>();
            Throwable t = thrownOnAnotherThread(() -> created.set(DiffcaseLib.surfaceCreated(WIDTH, HEIGHT)));
            if (t instanceof IllegalStateException || (t == null && Boolean.FALSE.equals(created.get()))) {
                refused++;
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return refused;
    }

    /** Past the logo, and the daily reward if it is offered, to the main menu. */
    private void reachTheMainMenu() {
        for (int i = 0; i < 3000 && !HostProbe.topScreen().equals("LayerMainUI"); i++) {
            float[] button = HostProbe.leadOnButton();
            if (button.length == 2) {
                steps(45); // the screen's open effect
                button = HostProbe.leadOnButton();
                if (button.length == 2 && !HostProbe.topScreen().equals("LayerMainUI")) {
                    DiffcaseLib.touchesBegan(new int[] {0}, new float[] {button[0]}, new float[] {button[1]});
                    steps(1);
                    DiffcaseLib.touchesEnded(new int[] {0}, new float[] {button[0]}, new float[] {button[1]});
                }
            }
            steps(1);
        }
        check(HostProbe.topScreen().equals("LayerMainUI"), "the main menu is reached (on top: \"" + HostProbe.topScreen() + "\")");
        steps(45);
    }

    private void steps(int count) {
        for (int i = 0; i < count; i++) {
            if (!DiffcaseLib.frame(FRAME)) {
                failures.add("a frame on the GL thread answered false");
                return;
            }
        }
    }

    private static int colourCount(byte[] rgba) {
        Set<Integer> colours = new HashSet<>();
        for (int i = 0; i + 3 < rgba.length; i += 4) {
            colours.add((rgba[i] & 0xff) << 16 | (rgba[i + 1] & 0xff) << 8 | (rgba[i + 2] & 0xff));
        }
        return colours.size();
    }
}
