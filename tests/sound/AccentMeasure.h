// The accent heard in synthesized speech: the pitch of every span of a script, found through the
// marks that open the spans, and the rule that a high span sounds above its low neighbours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PitchTrack.h"
#include "sound/SpeechSsml.h"
#include "text/Utf.h"

namespace numabe::soundtest {

struct HeardMark {
  std::string name;
  size_t sample = 0;
};

struct HeardSpans {
  std::vector<double> span;  // median pitch of each span, 0 where none of its frames is voiced
  std::vector<double> tail;  // the same over the last half of each span
  std::string fault;         // why the spans could not be measured; empty when they were
};

// Span i runs from mark "i" to the next mark (or the end of the samples).
inline HeardSpans MeasureSpans(const SpeechScript& script, const std::vector<int16_t>& samples, int sampleRate,
                               const std::vector<HeardMark>& marks) {
  HeardSpans heard;
  if (marks.size() != script.spans.size()) {
    heard.fault = "the engine reported " + std::to_string(marks.size()) + " marks for " +
                  std::to_string(script.spans.size()) + " spans";
    return heard;
  }
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].name != std::to_string(i)) heard.fault = "mark " + std::to_string(i) + " is named " + marks[i].name;
    const size_t begin = marks[i].sample;
    const size_t end = i + 1 < marks.size() ? marks[i + 1].sample : samples.size();
    if (begin >= end) heard.fault = "span " + std::to_string(i) + " is empty";
    heard.span.push_back(MedianPitchHz(samples, begin, end, sampleRate));
    const size_t middle = begin < end ? begin + (end - begin) / 2 : end;
    heard.tail.push_back(MedianPitchHz(samples, middle, end, sampleRate));
    if (heard.span.back() <= 0) heard.fault = "span " + std::to_string(i) + " has no voiced frame";
  }
  return heard;
}

// The spans with their pitch marks and what was heard, e.g. " ぬ(L)=110Hz まべのとか(H)=140Hz".
inline std::string ShowSpans(const SpeechScript& script, const std::vector<double>& pitches) {
  std::string out;
  for (size_t i = 0; i < script.spans.size() && i < pitches.size(); ++i) {
    out += " " + ToUtf8(script.spans[i].text) + (script.spans[i].pitch == Pitch::High ? "(H)" : "(L)") + "=" +
           std::to_string(static_cast<int>(pitches[i])) + "Hz";
  }
  return out;
}

// Every high span against its low neighbours: each pair heard less than `ratio` apart, as
// "span i against j".
inline std::vector<std::string> HighSpansNotAbove(const SpeechScript& script, const std::vector<double>& pitches,
                                                  double ratio = 1.10) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < pitches.size() && i < script.spans.size(); ++i) {
    if (script.spans[i].pitch != Pitch::High) continue;
    for (size_t j : {i - 1, i + 1}) {
      if (j >= pitches.size() || script.spans[j].pitch != Pitch::Low) continue;
      if (pitches[i] < ratio * pitches[j]) faults.push_back("span " + std::to_string(i) + " against " + std::to_string(j));
    }
  }
  return faults;
}

}  // namespace numabe::soundtest
