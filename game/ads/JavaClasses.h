#pragma once
// The Java classes of the app's services, and the log line written when one of
// their methods cannot be resolved.

// The ad service, always named in dotted form.
inline constexpr const char* kQMAdClass = "com.qm.ad.QMAd";
// The store and device service; getUUID and rateUs name it dotted, the other two slashed.
inline constexpr const char* kQMAdsCpiDotted = "com.qm.adscpi.QMAdsCpi";
inline constexpr const char* kQMAdsCpiSlashed = "com/qm/adscpi/QMAdsCpi";

// Writes "jni:<this function does not exist><name>()", the Chinese words as GBK bytes.
void logMissingJavaMethod(const char* name);
