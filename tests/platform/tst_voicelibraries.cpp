#include "platform/VoiceLibraries.h"

#include <QtTest>
#include <dlfcn.h>

class TestVoiceLibraries : public QObject {
    Q_OBJECT
private slots:
    // The voice's libraries stay out of the program's start (they cost every start and every exit)
    // and, once asked for, all of them are there and flite speaks with them.
    void loadedOnFirstUseAndSpeak()
    {
        for (const char* name : {"libflite.so.1", "libflite_cmu_us_kal16.so.1", "libpulse.so.0"})
            QVERIFY2(!dlopen(name, RTLD_NOW | RTLD_NOLOAD), name);

        const platform::VoiceLibraries& lib = platform::voiceLibraries();
        QVERIFY(lib.hasFlite());
        QVERIFY(lib.hasSoundServer());
        QCOMPARE(&platform::voiceLibraries(), &lib);

        lib.flite_init();
        cst_voice* voice = lib.register_voice(nullptr);
        QVERIFY(voice);
        cst_wave* wave = lib.flite_text_to_wave("seventy five", voice);
        QVERIFY(wave);
        QCOMPARE(wave->sample_rate, 16000);
        QVERIFY(wave->num_samples > 8000); // well over half a second of speech
        lib.delete_wave(wave);
        // The sound server's client answers, with no server to reach.
        QVERIFY(QByteArray(lib.pa_strerror(PA_ERR_CONNECTIONREFUSED)).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TestVoiceLibraries)
#include "tst_voicelibraries.moc"
