// A layer the renderer kept copied back onto the screen, texel for pixel: nothing but the texture,
// which a software renderer copies fastest.
void main() {
  gl_FragColor = texture2D(uTexture, vUV);
}
