package com.qm.diffcase.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/** How a JVM test ends: its data folder removed, then each failure printed, or that all held. */
final class TestRun {
    private TestRun() {
    }

    static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) {
            return;
        }
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(p);
            }
        }
    }

    /**
     * Exits 1 after printing each failure, or 0 after printing {@code held}. The process ends
     * here even while the host's clock and ad threads still run.
     */
    static void exit(List<String> failures, String held) {
        if (!failures.isEmpty()) {
            for (String f : failures) {
                System.err.println("FAILED: " + f);
            }
            System.exit(1);
        }
        System.out.println(held);
        System.exit(0);
    }
}
