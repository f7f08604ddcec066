#include "support/example_circuits.h"

#include <array>
#include <string>

#include "grafcet/chart_edit.h"

namespace vorn::test {

// The button feeds the left pilot, which shifts the valve against its spring and sends air to the
// cylinder. On release the two springs bring valve and cylinder back, so one button is enough.
void BuildSingleActing(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::SpringReturn, 240, 150);
  // Port 4 straight under the cylinder's port, at x 247.8.
  const int valve =
      b.Valve(valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 204.6f, 280);
  const int button = b.Element(elementkind::PushButton, 120, 300);
  // Same x as the cylinder's port, 240 + 7.8 = 247.8, so supply, valve and cylinder line up and
  // both power lines need no corner.
  const int air = b.PowerSource(247.8f, 350);
  const int signal = b.ControlSource(70, 400);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  b.PowerLine(at::Valve(valve, 4), {}, at::Cylinder(cylinder, 1));
  b.ControlLine(at::ControlSource(signal), {}, at::Element(button, 2));
  // The corner is level with the button's output, 42 units below the button's own y: 300 + 42 =
  // 342. Corners at contact outputs in the other circuits follow the same rule.
  b.ControlLine(at::Element(button, 3), {{160, 342}}, at::Valve(valve, -1));

  b.Label(60, 50, 2, "Simple effet");
  b.Label(240, 118, 1, "Vérin A");
  b.Label(330, 285, 1, "Distributeur 3/2");
  b.Label(100, 412, 1, "Poussoir");
}

// One button per pilot and no spring in the valve: a short press is enough, since the valve stays
// where the last signal put it.
void BuildPilotedControl(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 200, 110);
  const int valve =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 230, 240);
  const int out = b.Element(elementkind::PushButton, 150, 300);
  const int back = b.Element(elementkind::PushButton, 420, 300);
  // Supply at the valve's x + 54: 230 + 54 = 284. The other circuits with a 5/2 valve keep this
  // offset, so move the two together.
  const int air = b.PowerSource(284, 310);
  const int signal = b.ControlSource(100, 430);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  // Corners are whole units, so 273 stands for port 4 at 230 + 43.2 = 273.2; the line leaves the
  // valve almost upright.
  b.PowerLine(at::Valve(valve, 4), {{273, 185}}, at::Cylinder(cylinder, 1));
  b.PowerLine(at::Valve(valve, 3), {{295, 175}}, at::Cylinder(cylinder, 2));

  b.ControlLine(at::ControlSource(signal), {}, at::Element(out, 2));
  // One source may feed several lines directly, so both buttons share it without a junction.
  b.ControlLine(at::ControlSource(signal), {{380, 430}}, at::Element(back, 2));
  b.ControlLine(at::Element(out, 3), {{190, 342}}, at::Valve(valve, -1));
  b.ControlLine(at::Element(back, 3), {{460, 342}, {460, 240}}, at::Valve(valve, 0));

  b.Label(60, 50, 2, "Commande pilotée");
  b.Label(200, 80, 1, "Vérin A");
  b.Label(128, 405, 1, "Sortie");
  b.Label(398, 405, 1, "Rentrée");
}

// The same two buttons drive both cylinders, A through an AND cell and B through an OR cell. With
// S1 alone pressed only B goes out; with both pressed, A goes out too.
void BuildAndOr(ExampleBuilder& b) {
  const int cylinderA = b.Cylinder(cylinderkind::SpringReturn, 330, 85);
  // The B half repeats the A half 215 units lower: cylinder 85 and 300, valve 175 and 390, cell
  // 157 and 372, supply 230 and 445. Shift all of them together to keep the lines straight.
  const int cylinderB = b.Cylinder(cylinderkind::SpringReturn, 330, 300);
  const int valveA =
      b.Valve(valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 294.6f, 175);
  const int valveB =
      b.Valve(valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 294.6f, 390);
  const int s1 = b.Element(elementkind::PushButton, 60, 230);
  const int s2 = b.Element(elementkind::PushButton, 160, 250);
  const int both = b.Element(elementkind::AndCell, 230, 157);
  const int either = b.Element(elementkind::OrCell, 230, 372);
  const int airA = b.PowerSource(337.8f, 230);
  const int airB = b.PowerSource(337.8f, 445);
  const int signal1 = b.ControlSource(30, 330);
  const int signal2 = b.ControlSource(125, 350);
  // Each fork is level with its button's output, 230 + 42 = 272 and 250 + 42 = 292, and splits the
  // signal towards the two cells.
  const int fork1 = b.ControlJunction(110, 272);
  const int fork2 = b.ControlJunction(190, 292);

  b.PowerLine(at::PowerSource(airA), {}, at::Valve(valveA, 1));
  b.PowerLine(at::Valve(valveA, 4), {}, at::Cylinder(cylinderA, 1));
  b.PowerLine(at::PowerSource(airB), {}, at::Valve(valveB, 1));
  b.PowerLine(at::Valve(valveB, 4), {}, at::Cylinder(cylinderB, 1));

  b.ControlLine(at::ControlSource(signal1), {}, at::Element(s1, 2));
  b.ControlLine(at::ControlSource(signal2), {}, at::Element(s2, 2));
  // S1 feeds the outer inputs and S2 the inner ones, so that no line crosses.
  b.ControlLine(at::Element(s1, 3), {}, at::ControlJunction(fork1));
  // The corners sit at the height of the cell inputs, 6 and 18 units below the cell's y: 157 gives
  // 163 and 175, 372 gives 378 and 390.
  b.ControlLine(at::ControlJunction(fork1), {{110, 163}}, at::Element(both, 1));
  b.ControlLine(at::ControlJunction(fork1), {{110, 390}}, at::Element(either, 2));
  b.ControlLine(at::Element(s2, 3), {}, at::ControlJunction(fork2));
  b.ControlLine(at::ControlJunction(fork2), {{190, 175}}, at::Element(both, 2));
  b.ControlLine(at::ControlJunction(fork2), {{190, 378}}, at::Element(either, 1));
  b.ControlLine(at::Element(both, 3), {}, at::Valve(valveA, -1));
  b.ControlLine(at::Element(either, 3), {}, at::Valve(valveB, -1));

  b.Label(60, 50, 2, "Conditions ET/OU");
  b.Label(330, 55, 1, "Vérin A");
  b.Label(330, 270, 1, "Vérin B");
  b.Label(222, 147, 1, "ET");
  b.Label(222, 362, 1, "OU");
  b.Label(52, 200, 1, "S1");
  b.Label(152, 222, 1, "S2");
}

// The valve has a spring, so it returns as soon as its pilot signal stops. The memory supplies the
// steady signal: a short press on the set button keeps its output on until the reset button is
// pressed.
void BuildMemoryHold(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 330, 100);
  // The valve's x is the cylinder's less 35.4, as in the first circuit (240 gives 204.6, 330 gives
  // 294.6), which puts port 4 straight under the cylinder's port 1.
  const int valve =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 294.6f, 230);
  const int memory = b.Memory(200, 222.8f);
  const int set = b.Element(elementkind::PushButton, 80, 150);
  const int reset = b.Element(elementkind::PushButton, 80, 290);
  const int air = b.PowerSource(348.6f, 300);
  const int signal = b.ControlSource(40, 420);
  const int memorySupply = b.ControlSource(200, 310);
  // Level with the reset button's terminals (290 + 42 = 332) and above the source, so both lines
  // that meet here without a corner run straight. The set button takes the corner at 150 + 42 =
  // 192.
  const int fork = b.ControlJunction(40, 332);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  b.PowerLine(at::Valve(valve, 4), {}, at::Cylinder(cylinder, 1));
  b.PowerLine(at::Valve(valve, 3), {{359, 170}}, at::Cylinder(cylinder, 2));

  b.ControlLine(at::ControlSource(signal), {}, at::ControlJunction(fork));
  b.ControlLine(at::ControlJunction(fork), {}, at::Element(reset, 2));
  b.ControlLine(at::ControlJunction(fork), {{40, 192}}, at::Element(set, 2));
  // The memory's output is driven from its own supply on point 4, separate from the source behind
  // the buttons.
  b.ControlLine(at::ControlSource(memorySupply), {}, at::Memory(memory, 4));
  b.ControlLine(at::Element(set, 3), {{140, 192}}, at::Memory(memory, 1));
  b.ControlLine(at::Element(reset, 3), {{125, 332}}, at::Memory(memory, 2));
  b.ControlLine(at::Memory(memory, 3), {}, at::Valve(valve, -1));

  b.Label(60, 50, 2, "Maintien mémoire");
  b.Label(330, 70, 1, "Vérin A");
  b.Label(100, 165, 1, "Mise à 1");
  b.Label(100, 305, 1, "Mise à 0");
}

// The rod reverses itself through two rollers for as long as the latching switch is on. Switched
// off in mid-cycle, the rod still comes back, because the return signal does not pass through the
// switch.
void BuildBackAndForth(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 180, 110);
  const int start = b.Element(elementkind::LatchingSwitch, 120, 350);
  // Each roller sits where the rod end reaches it: at step 2 and at step 9.
  const int back = b.Element(elementkind::RollerSwitch, 382.8f, 140);
  // The rollers are 492 - 382.8 = 109.2 apart, seven steps of 15.6, and both are 30 below the
  // cylinder's y. They depend on the cylinder's position: move it and they must move by the same
  // amount.
  const int out = b.Element(elementkind::RollerSwitch, 492, 140);
  const int valve =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 210, 290);
  const int air = b.PowerSource(264, 340);
  const int backSupply = b.ControlSource(350, 235);
  const int outSupply = b.ControlSource(450, 250);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  b.PowerLine(at::Valve(valve, 4), {{253, 200}}, at::Cylinder(cylinder, 1));
  b.PowerLine(at::Valve(valve, 3), {{275, 185}}, at::Cylinder(cylinder, 2));

  // Going out needs the rod back on its roller and the start switch on.
  b.ControlLine(at::ControlSource(backSupply), {}, at::Element(back, 2));
  // Two contacts in series act as an AND: the back roller's output supplies the start switch. The
  // corners take the line down and under the switch to reach its supply side.
  b.ControlLine(at::Element(back, 3), {{410, 182}, {410, 450}, {90, 450}}, at::Element(start, 2));
  b.ControlLine(at::Element(start, 3), {{160, 392}}, at::Valve(valve, -1));
  b.ControlLine(at::ControlSource(outSupply), {}, at::Element(out, 2));
  // Depends on the out roller alone, so the end of the stroke is enough to send the rod back.
  b.ControlLine(at::Element(out, 3), {{520, 182}, {520, 290}}, at::Valve(valve, 0));

  b.Label(60, 50, 2, "Va-et-vient auto");
  b.Label(180, 80, 1, "Vérin A");
  b.Label(398, 130, 1, "a0");
  b.Label(508, 130, 1, "a1");
  b.Label(100, 475, 1, "Marche");
}

// A sequencer drives the two valves in the order A out, B out, A back, B back. Each movement ends
// on a roller, and that roller's signal lets the sequencer go on. For step 1, output 9 pilots
// valve A, the rod reaches a1, and a1 feeds point 1.
void BuildSequence(ExampleBuilder& b) {
  const int start = b.Element(elementkind::LatchingSwitch, 60, 410);
  const int cylinderA = b.Cylinder(cylinderkind::DoubleActing, 260, 70);
  const int a0 = b.Element(elementkind::RollerSwitch, 462.8f, 100);  // rod end at step 2
  // Same offsets from the cylinder as in the back-and-forth circuit: 260 + 202.8 = 462.8 and 260 +
  // 312 = 572. The rollers of B use the same x, 155 lower like their cylinder.
  const int a1 = b.Element(elementkind::RollerSwitch, 572, 100);     // rod end at step 9
  const int cylinderB = b.Cylinder(cylinderkind::DoubleActing, 260, 225);
  const int b0 = b.Element(elementkind::RollerSwitch, 462.8f, 255);
  const int b1 = b.Element(elementkind::RollerSwitch, 572, 255);
  const int valveA =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 70, 160);
  const int valveB =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 70, 310);
  // In the lines below, step k has its condition on point k and its output on point 8 + k, so step
  // 3 uses points 3 and 11.
  const int sequencer = b.Sequencer(4, 200, 425);
  const int airA = b.PowerSource(124, 205);
  const int airB = b.PowerSource(124, 350);
  const int startSupply = b.ControlSource(20, 480);
  const int enableSupply = b.ControlSource(130, 429.32f);
  const int a0Supply = b.ControlSource(430, 165);
  const int a1Supply = b.ControlSource(525, 170);
  const int b0Supply = b.ControlSource(430, 320);
  const int b1Supply = b.ControlSource(525, 325);

  b.PowerLine(at::PowerSource(airA), {}, at::Valve(valveA, 1));
  b.PowerLine(at::Valve(valveA, 4), {{113, 115}}, at::Cylinder(cylinderA, 1));
  b.PowerLine(at::Valve(valveA, 3), {{135, 128}}, at::Cylinder(cylinderA, 2));
  b.PowerLine(at::PowerSource(airB), {}, at::Valve(valveB, 1));
  b.PowerLine(at::Valve(valveB, 4), {{113, 268}}, at::Cylinder(cylinderB, 1));
  b.PowerLine(at::Valve(valveB, 3), {{135, 280}}, at::Cylinder(cylinderB, 2));

  // The sequencer runs while enabled and starts when the switch is on.
  b.ControlLine(at::ControlSource(enableSupply), {}, at::Sequencer(sequencer, 19));
  b.ControlLine(at::ControlSource(startSupply), {}, at::Element(start, 2));
  b.ControlLine(at::Element(start, 3), {{150, 452}, {150, 438}}, at::Sequencer(sequencer, 20));

  // Step outputs: 1 A+, 2 B+, 3 A-, 4 B-.
  b.ControlLine(at::Sequencer(sequencer, 9), {{232, 385}, {10, 385}}, at::Valve(valveA, -1));
  b.ControlLine(at::Sequencer(sequencer, 10), {{276, 375}, {38, 375}}, at::Valve(valveB, -1));
  // The right pilot of valve A is reached through the gap between the valves, which stand at y 160
  // and 310: up at x 24, across at y 235, then up at x 215.
  b.ControlLine(at::Sequencer(sequencer, 11), {{319, 365}, {24, 365}, {24, 235}, {215, 235}},
                at::Valve(valveA, 0));
  b.ControlLine(at::Sequencer(sequencer, 12), {{362, 310}}, at::Valve(valveB, 0));

  // Step conditions: leave step 1 when A is out, 2 when B is out, 3 when A
  // is back, 4 when B is back.
  b.ControlLine(at::ControlSource(a0Supply), {}, at::Element(a0, 2));
  b.ControlLine(at::ControlSource(a1Supply), {}, at::Element(a1, 2));
  b.ControlLine(at::ControlSource(b0Supply), {}, at::Element(b0, 2));
  b.ControlLine(at::ControlSource(b1Supply), {}, at::Element(b1, 2));
  // The four condition lines come in from the right, nested: columns 700, 670, 640 and 610 go with
  // rows 495, 486, 477 and 468. A column further out takes a lower row, so they do not cross on
  // the way in.
  b.ControlLine(at::Element(a1, 3), {{700, 142}, {700, 495}}, at::Sequencer(sequencer, 1));
  b.ControlLine(at::Element(b1, 3), {{670, 297}, {670, 486}}, at::Sequencer(sequencer, 2));
  b.ControlLine(at::Element(a0, 3), {{490, 142}, {490, 195}, {640, 195}, {640, 477}},
                at::Sequencer(sequencer, 3));
  b.ControlLine(at::Element(b0, 3), {{483, 297}, {483, 350}, {610, 350}, {610, 468}},
                at::Sequencer(sequencer, 4));

  b.Label(50, 40, 2, "Séquenceur 4 pas");
  b.Label(260, 40, 1, "Vérin A");
  b.Label(260, 196, 1, "Vérin B");
  b.Label(480, 95, 1, "a0");
  b.Label(590, 95, 1, "a1");
  b.Label(480, 250, 1, "b0");
  b.Label(590, 250, 1, "b1");
  b.Label(80, 420, 1, "Marche");
  b.Label(420, 430, 1, "A+ B+ A- B-");
}

void BuildTimedReturn(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 180, 110);
  const int start = b.Element(elementkind::LatchingSwitch, 120, 350);
  // The rollers of the back-and-forth lesson, where the rod end reaches them.
  const int back = b.Element(elementkind::RollerSwitch, 382.8f, 140);
  const int out = b.Element(elementkind::RollerSwitch, 492, 140);
  // Its input beside a1's output, its output on top.
  const int timer = b.Timer(elementkind::OnDelayTimer, 5, 636, 170);
  b.Name(table::ControlElement, timer, "T1");
  const int valve =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 210, 290);
  const int air = b.PowerSource(264, 340);
  const int backSupply = b.ControlSource(350, 235);
  const int outSupply = b.ControlSource(450, 250);
  const int timerSupply = b.ControlSource(642, 240);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  b.PowerLine(at::Valve(valve, 4), {{253, 200}}, at::Cylinder(cylinder, 1));
  b.PowerLine(at::Valve(valve, 3), {{275, 185}}, at::Cylinder(cylinder, 2));

  // Going out needs the rod back on its roller and the start switch on.
  b.ControlLine(at::ControlSource(backSupply), {}, at::Element(back, 2));
  b.ControlLine(at::Element(back, 3), {{410, 182}, {410, 450}, {90, 450}}, at::Element(start, 2));
  b.ControlLine(at::Element(start, 3), {{160, 392}}, at::Valve(valve, -1));
  // Coming back needs the rod out on a1 for as long as the timer's delay.
  b.ControlLine(at::ControlSource(outSupply), {}, at::Element(out, 2));
  b.ControlLine(at::Element(out, 3), {}, at::Timer(timer, 1));
  b.ControlLine(at::ControlSource(timerSupply), {}, at::Timer(timer, 2));
  b.ControlLine(at::Timer(timer, 3), {{642, 130}, {705, 130}, {705, 290}}, at::Valve(valve, 0));

  b.Label(60, 50, 2, "Temporisation");
  b.Label(180, 80, 1, "Vérin A");
  b.Label(398, 130, 1, "a0");
  b.Label(508, 130, 1, "a1");
  b.Label(100, 475, 1, "Marche");
}

void BuildCountedCycles(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 180, 110);
  const int back = b.Element(elementkind::RollerSwitch, 382.8f, 140);
  const int out = b.Element(elementkind::RollerSwitch, 492, 140);
  const int gate = b.Element(elementkind::InhibitCell, 455, 340);
  const int reset = b.Element(elementkind::PushButton, 300, 369.6f);
  const int counter = b.Counter(3, 380, 390);
  b.Name(table::Memory, counter, "C1");
  const int valve =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 210, 290);
  const int air = b.PowerSource(264, 340);
  const int backSupply = b.ControlSource(350, 235);
  const int outSupply = b.ControlSource(450, 250);
  const int counterSupply = b.ControlSource(380, 455);
  const int resetSupply = b.ControlSource(270, 445);
  const int fork = b.ControlJunction(380, 290);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  b.PowerLine(at::Valve(valve, 4), {{253, 200}}, at::Cylinder(cylinder, 1));
  b.PowerLine(at::Valve(valve, 3), {{275, 185}}, at::Cylinder(cylinder, 2));

  // Going out needs the rod back on a0 while the count is short of its preset.
  b.ControlLine(at::ControlSource(backSupply), {}, at::Element(back, 2));
  b.ControlLine(at::Element(back, 3), {{410, 182}, {410, 346}}, at::Element(gate, 1));
  b.ControlLine(at::Element(gate, 3), {{485, 358}, {485, 480}, {160, 480}}, at::Valve(valve, -1));
  // a1 brings the rod back and counts one cycle.
  b.ControlLine(at::ControlSource(outSupply), {}, at::Element(out, 2));
  b.ControlLine(at::Element(out, 3), {{520, 182}, {520, 290}}, at::ControlJunction(fork));
  b.ControlLine(at::ControlJunction(fork), {}, at::Valve(valve, 0));
  b.ControlLine(at::ControlJunction(fork), {{380, 335}, {330, 335}, {330, 397}},
                at::Counter(counter, 1));
  b.ControlLine(at::ControlSource(counterSupply), {}, at::Counter(counter, 4));
  b.ControlLine(at::Counter(counter, 3), {{424, 397}, {424, 358}}, at::Element(gate, 2));
  b.ControlLine(at::ControlSource(resetSupply), {}, at::Element(reset, 2));
  b.ControlLine(at::Element(reset, 3), {}, at::Counter(counter, 2));

  b.Label(60, 50, 2, "Compteur");
  b.Label(180, 80, 1, "Vérin A");
  b.Label(398, 130, 1, "a0");
  b.Label(508, 130, 1, "a1");
  b.Label(252, 386, 1, "RAZ");
}

void BuildSpeeds(ExampleBuilder& b) {
  const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 200, 110);
  const int valve =
      b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 230, 290);
  // Each throttles the air leaving its chamber, under the cylinder's port:
  // the rod side's slows the outstroke, the cap side's leaves the instroke at
  // full speed.
  const int capSide = b.FlowControl(1, 207.8f, 200);
  const int rodSide = b.FlowControl(3, 348.2f, 200);
  const int out = b.Element(elementkind::PushButton, 150, 350);
  const int back = b.Element(elementkind::PushButton, 420, 350);
  const int air = b.PowerSource(284, 360);
  const int signal = b.ControlSource(100, 475);

  b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
  b.PowerLine(at::Valve(valve, 4), {{273, 248}}, at::FlowControl(capSide, 1));
  b.PowerLine(at::FlowControl(capSide, 4), {}, at::Cylinder(cylinder, 1));
  b.PowerLine(at::Valve(valve, 3), {{295, 248}}, at::FlowControl(rodSide, 1));
  b.PowerLine(at::FlowControl(rodSide, 4), {}, at::Cylinder(cylinder, 2));

  b.ControlLine(at::ControlSource(signal), {}, at::Element(out, 2));
  b.ControlLine(at::ControlSource(signal), {{380, 475}}, at::Element(back, 2));
  b.ControlLine(at::Element(out, 3), {{190, 392}}, at::Valve(valve, -1));
  b.ControlLine(at::Element(back, 3), {{460, 392}, {460, 290}}, at::Valve(valve, 0));

  b.Label(60, 50, 2, "Réglage vitesse");
  b.Label(200, 80, 1, "Vérin A");
  b.Label(240, 195, 1, "Ralenti : 1");
  b.Label(380, 195, 1, "Ralenti : 3");
  b.Label(128, 455, 1, "Sortie");
  b.Label(398, 455, 1, "Rentrée");
}

void BuildGrafcetCycle(ExampleBuilder& b) {
  const int start = b.Element(elementkind::PushButton, 60, 410);
  b.Name(table::ControlElement, start, "m");
  const char* cylinders[] = {"A", "B"};
  const char* rollers[][2] = {{"a0", "a1"}, {"b0", "b1"}};
  const int ys[] = {70, 225};
  for (int k = 0; k < 2; ++k) {
    const int y = ys[k];
    const int cylinder = b.Cylinder(cylinderkind::DoubleActing, 260, static_cast<float>(y));
    b.Name(table::Cylinder, cylinder, cylinders[k]);
    // Where the rod end reaches them: at step 2 and at step 9.
    b.Name(table::ControlElement,
           b.Element(elementkind::RollerSwitch, 462.8f, static_cast<float>(y + 30)), rollers[k][0]);
    b.Name(table::ControlElement,
           b.Element(elementkind::RollerSwitch, 572, static_cast<float>(y + 30)), rollers[k][1]);
    const int valve = b.Valve(valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot,
                              70, static_cast<float>(y + 90));
    // The chart's actions drive the pilots by these names: the left one
    // sends the rod out, the right one brings it back.
    const Valve& v = b.circuit().valve[valve];
    b.Name(table::ValveActuator, v.leftActuator, std::string(cylinders[k]) + "+");
    b.Name(table::ValveActuator, v.rightActuator, std::string(cylinders[k]) + "-");
    const int air = b.PowerSource(124, static_cast<float>(y + 135));
    b.PowerLine(at::PowerSource(air), {}, at::Valve(valve, 1));
    b.PowerLine(at::Valve(valve, 4), {{113, y + 45}}, at::Cylinder(cylinder, 1));
    b.PowerLine(at::Valve(valve, 3), {{135, y + 58}}, at::Cylinder(cylinder, 2));
  }

  // The cycle as the editor's buttons write it: the steps 0 to 4 in
  // sequence, the loop back to 0, then each step's action and each
  // transition's receptivity.
  Grafcet& g = b.circuit().grafcet;
  for (int i = 0; i < 5; ++i) AppendSequenceStep(g);
  CloseLoop(g);
  const char* actions[] = {"A+", "B+", "A-", "B-"};
  for (int i = 0; i < 4; ++i) AddAction(g, i + 2, actions[i]);
  const char* receptivities[] = {"m.a0.b0", "a1", "b1", "a0", "b0"};
  for (int i = 0; i < 5; ++i) SetReceptivity(g, i + 1, receptivities[i]);

  b.Label(50, 40, 2, "Cycle en GRAFCET");
}

std::span<const ExampleCircuit> ExampleCircuits() {
  static constexpr std::array<ExampleCircuit, 10> all = {{
      {"01_simple_effet.vrn", BuildSingleActing},
      {"02_commande_pilotee.vrn", BuildPilotedControl},
      {"03_et_ou.vrn", BuildAndOr},
      {"04_memoire.vrn", BuildMemoryHold},
      {"05_va_et_vient.vrn", BuildBackAndForth},
      {"06_sequenceur.vrn", BuildSequence},
      {"07_temporisation.vrn", BuildTimedReturn},
      {"08_compteur.vrn", BuildCountedCycles},
      {"09_vitesse.vrn", BuildSpeeds},
      {"10_grafcet.vrn", BuildGrafcetCycle},
  }};
  return all;
}

}  // namespace vorn::test
