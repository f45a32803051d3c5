// SPDX-License-Identifier: MIT
// The PC's beeper in WebAudio: a square wave of 1,193,180 / 1,492 Hz, each tone where
// the program's clock puts it and a tone queued behind another exactly where that one
// ends. The audio thread sleeps between runs of tones.

const TONE_HZ = 1193180 / 1492;
const TONE_VOLUME = 0.12;

// `now()`: the program's clock in milliseconds.
export function createBeeper(now) {
  let audio = null;
  let volume = null;
  let playing = 0;
  let lastTone = { end: -1, audioEnd: 0 };

  return {
    // Browsers let a page sound only after the player's first key or tap.
    start() {
      if (audio) return;
      const AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType) return;
      audio = new AudioContextType();
      volume = audio.createGain();
      volume.gain.value = TONE_VOLUME;
      volume.connect(audio.destination);
      audio.suspend(); // woken for each run of tones
    },

    tone(startMs, lengthMs) {
      if (!audio) return;
      if (audio.state !== "running") audio.resume();
      const follows = Math.abs(startMs - lastTone.end) < 0.5 && lastTone.audioEnd >= audio.currentTime;
      const at = follows ? lastTone.audioEnd : audio.currentTime + Math.max(0, startMs - now()) / 1000;
      const oscillator = audio.createOscillator();
      oscillator.type = "square";
      oscillator.frequency.value = TONE_HZ;
      oscillator.connect(volume);
      oscillator.onended = () => {
        oscillator.disconnect();
        if (--playing === 0) audio.suspend();
      };
      ++playing;
      oscillator.start(at);
      oscillator.stop(at + lengthMs / 1000);
      lastTone = { end: startMs + lengthMs, audioEnd: at + lengthMs / 1000 };
    },
  };
}
