package com.qm.diffcase.test;

import android.content.Context;

import java.io.File;

/** The app context the store and device service sees: its files folder is the test's data folder. */
final class TestDevice extends Context {
    private final File filesDir;

    TestDevice(File filesDir) {
        this.filesDir = filesDir;
    }

    @Override
    public File getFilesDir() {
        return filesDir;
    }
}
