// The retained scene the game draws into: plain controls with the properties the rules rely on.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/TextMetrics.h"

namespace numabe::scene {

using Argb = uint32_t;  // 0xAARRGGBB; 0 means "no fill"

class Scene;

enum class ControlKind { Rectangle, Text, Label, Image, Button, CheckBox, RadioButton, GroupBox };
enum class TextAlign { Leading, Center, Trailing };
// The keys a control played with the keyboard takes (the board's leaf cursor): the four arrows,
// and Space or Enter to act on what it points at.
enum class Key { Up, Down, Left, Right, Activate };

class Control {
 public:
  Control(Scene& scene, ControlKind kind, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Scene& OwnerScene() const { return scene_; }

  // Tree and z-order: children are kept back to front, the last one is drawn on top.
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }
  void SetParent(Control* parent);
  void BringToFront();

  float X() const { return x_; }
  float Y() const { return y_; }
  float Width() const { return w_; }
  float Height() const { return h_; }
  void SetX(float x);
  void SetY(float y);
  void SetPosition(float x, float y);
  void SetWidth(float w);
  void SetHeight(float h);
  void SetSize(float w, float h);
  void SetBounds(float x, float y, float w, float h);
  // Position of the top-left corner in window coordinates.
  float AbsoluteX() const;
  float AbsoluteY() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Visible itself and every ancestor visible.
  bool AbsoluteVisible() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool AbsoluteEnabled() const;
  float Opacity() const { return opacity_; }
  void SetOpacity(float o);
  float AbsoluteOpacity() const;
  // Whether clicks stop at this control; false lets them through to what lies below.
  bool HitTest() const { return hitTest_; }
  void SetHitTest(bool h) { hitTest_ = h; }
  // Drawn above everything else while an animation lifting it runs (Animation::LiftWhileRunning).
  bool Lifted() const { return lifts_ > 0; }
  int Tag = 0;

  std::function<void(Control&)> OnClick;
  // Raised after Enabled has changed (by the program; a click never changes it), so another
  // control can follow this one's state. Not raised when the value stays the same.
  std::function<void(Control&)> OnEnabledChange;
  // What a click does to this kind of control before its OnClick runs (a check box toggles).
  virtual void Click();
  // Set on a control that is played with the keys itself (the board's leaf cursor): a host gives
  // it the arrows, Space and Enter while it has the keyboard focus. Returns whether the key did
  // something. Such a control takes the focus while its parent is shown, even while it is hidden
  // itself (it shows itself once a key asks for it).
  std::function<bool(Control&, Key)> OnKey;
  bool TakesKeys() const { return static_cast<bool>(OnKey); }

 protected:
  // A visible property has changed: the host paints the control's area again. Moving() marks
  // the area it covers before a change of place, size or visibility.
  void Changed();
  void Moving();

 private:
  friend class Scene;  // keeps the lift count
  Scene& scene_;
  ControlKind kind_;
  std::string name_;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool hitTest_ = true;
  float opacity_ = 1;
  int lifts_ = 0;  // running animations that hold this control lifted
};

// A rectangle with a fill colour and/or a stretched picture; a picture may be a horizontal strip
// of frames of which one is shown.
class Rectangle : public Control {
 public:
  Rectangle(Scene& scene, std::string name) : Control(scene, ControlKind::Rectangle, std::move(name)) {}
  Argb FillColor() const { return fill_; }
  void SetFillColor(Argb c);
  float CornerRadius() const { return radius_; }
  void SetCornerRadius(float r);
  const std::string& Picture() const { return picture_; }  // UTF-8 path; empty for none
  void SetPicture(std::string path);
  int FrameCount() const { return frames_; }
  void SetFrameCount(int n);
  int FrameIndex() const { return frame_; }
  void SetFrameIndex(int i);

 private:
  Argb fill_ = 0;
  float radius_ = 0;
  std::string picture_;
  int frames_ = 1;
  int frame_ = 0;
};

// A text view (and, with kind Label, a label).
class Text : public Control {
 public:
  Text(Scene& scene, std::string name, ControlKind kind = ControlKind::Text);
  const std::u16string& Str() const { return text_; }
  void SetText(std::u16string t);
  Argb Color() const { return color_; }
  void SetColor(Argb c);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float s);
  const std::string& FontFamily() const { return family_; }  // empty: the game's default font
  void SetFontFamily(std::string f);
  // Sizes the control to its text whenever the text or font changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  // Glyphs are stretched to fill the bounds.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  TextAlign HorzAlign() const { return align_; }
  void SetHorzAlign(TextAlign a);
  TextAlign VertAlign() const { return valign_; }
  void SetVertAlign(TextAlign a);
  // Glow colour (0 for none); softness 0.4 and opacity 0.9 as all glows of the game.
  Argb GlowColor() const { return glow_; }
  void SetGlowColor(Argb g);

 private:
  void Fit();
  std::u16string text_;
  Argb color_ = 0xFF000000;
  float fontSize_ = 12;
  std::string family_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool wordWrap_ = false;
  TextAlign align_ = TextAlign::Center;
  TextAlign valign_ = TextAlign::Center;
  Argb glow_ = 0;
};

// A picture stretched over the control.
class Image : public Control {
 public:
  Image(Scene& scene, std::string name) : Control(scene, ControlKind::Image, std::move(name)) {}
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string path);

 private:
  std::string picture_;
};

// A push button; its face is the picture of an Image child.
class Button : public Control {
 public:
  Button(Scene& scene, std::string name) : Control(scene, ControlKind::Button, std::move(name)) {}
};

// A check box or a radio button: a mark and a caption. A change of Checked raises OnChange,
// whether a click or the program made it.
class Toggle : public Control {
 public:
  Toggle(Scene& scene, ControlKind kind, std::string name);
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string c);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float s);
  const std::string& FontFamily() const { return family_; }
  void SetFontFamily(std::string f);
  bool Checked() const { return checked_; }
  virtual void SetChecked(bool c);
  std::function<void(Toggle&)> OnChange;

 protected:
  void SetCheckedSilently(bool c);

 private:
  std::u16string caption_;
  float fontSize_ = 12;
  std::string family_;
  bool checked_ = false;
};

class CheckBox : public Toggle {
 public:
  CheckBox(Scene& scene, std::string name) : Toggle(scene, ControlKind::CheckBox, std::move(name)) {}
  void Click() override;
};

// Radio buttons with the same group name and parent exclude each other. Checking one (by a click or
// by the program) checks it first, then unchecks the others of its group, and only then raises the
// change events, the unchecked buttons' first: every handler sees the group in its new state.
class RadioButton : public Toggle {
 public:
  RadioButton(Scene& scene, std::string name) : Toggle(scene, ControlKind::RadioButton, std::move(name)) {}
  std::string GroupName = "default";
  void SetChecked(bool c) override;
  void Click() override;
};

class GroupBox : public Control {
 public:
  GroupBox(Scene& scene, std::string name) : Control(scene, ControlKind::GroupBox, std::move(name)) {}
};

}  // namespace numabe::scene
